// The potted kind: a glazed pot, soil, stems, leaves, a bud and petals.
#ifdef FRAGMENT_STAGE
void plant_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float kind = draw_material().x;
    Pal p = palette_at(geode_distance(v_rest_pos));
    vec3 albedo = p.body;
    float glaze = plant.y;
    vec3 through = vec3(0.0);
    if (kind == 1.0) albedo = p.feet;
    if (kind == 2.0) albedo = p.loop_c;
    if (kind == 8.0) { albedo = agate.rgb; through = agate.rgb * 0.5; }
    if (kind == 12.0) {
        albedo = crumb.rgb;
        if (rich()) albedo *= 0.8 + 0.4 * value_noise(v_rest_pos.xz * 120.0);
        glaze = 0.0;
    }
    if (kind == 13.0) albedo = mix(heart.rgb, bowl.rgb, 0.3);
    if (kind == 14.0) { albedo = bowl.rgb; through = bowl.rgb * 0.5; }
    if (kind == 0.0) {
        if (rich()) albedo *= 0.95 + 0.08 * value_noise(v_rest_pos.xy * 200.0);
        albedo = mix(albedo, p.cheek, 0.6 * fx.x * m.g);
    }
    Jelly s = jelly_default(albedo, n, p);
    s.ao = mix(1.0, v_color.r, 0.5);
    s.Nd = normalize(mix(n, soft_normal(), 0.4));
    s.thickness = 0.0; s.trans = 0.0; s.clearcoat = 0.0;
    s.rough = mix(0.75, 0.45, glaze); s.spec = mix(0.25, 0.6, glaze);
    s.sss = albedo * vec3(1.12, 1.0, 0.86);
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 color = shade_matte(s) + s.albedo * sky.rgb * 0.08 * s.ao;
    if (kind == 0.0 && glaze > 0.0) {
        vec3 R = reflect(-V, s.N);
        float nv = saturate(s.N.z);
        color += studio(R) * (0.04 + 0.96 * pow(1.0 - nv, 5.0)) * 0.5 * glaze * s.ao;
    }
    float back = pow(saturate(dot(V, -normalize(back_dir.xyz + 0.3 * s.N))), 2.0) * back_dir.w;
    color += through * (0.08 + 0.32 * back + 0.45 * saturate(-dot(s.N, key_dir.xyz)));
    frag_out = vec4(tonemap(color), 1.0);
}

void plant_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(4, a), 1.0);
}
#endif
