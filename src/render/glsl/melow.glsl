// The fruity kind: a speckled rind, leaf and limbs, and its glasses.
#ifdef FRAGMENT_STAGE
void rind_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float kind = draw_material().x;
    Pal p = palette_at(geode_distance(v_rest_pos));
    vec3 albedo = p.body;
    if (kind == 1.0) albedo = p.feet;
    if (kind == 2.0) albedo = p.loop_c;
    if (kind == 8.0) albedo = agate.rgb;
    if (kind == 9.0) albedo = bowl.rgb;
    if (kind == 11.0) albedo = juice.rgb;
    if (kind == 0.0) {
        float dots = step(0.82, value_noise(v_rest_pos.xy * 70.0 + v_rest_pos.z * 31.0));
        albedo = mix(albedo, speckle.rgb, speckle.w * dots);
        albedo = mix(albedo, p.cheek, 0.6 * fx.x * m.g);
    }
    Jelly s = jelly_default(albedo, n, p);
    s.ao = mix(1.0, v_color.r, 0.5);
    s.Nd = normalize(mix(n, soft_normal(), 0.5));
    s.thickness = 0.0; s.trans = 0.0; s.clearcoat = 0.0; s.rough = 0.5; s.spec = 0.6;
    s.sss = albedo * vec3(1.08, 1.04, 0.86);
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 color;
    if (kind == 9.0) {
        s.clearcoat = 1.0; s.rough = 0.3; s.spec = 1.0;
        color = shade_jelly(s);
    } else {
        color = shade_matte(s) + s.albedo * sky.rgb * 0.08 * s.ao;
        if (rich() && kind == 0.0) color += studio(reflect(-V, s.N)) * 0.04 * s.ao;
    }
    frag_out = vec4(tonemap(color), 1.0);
}

void rind_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(3, a), 1.0);
}

void lens_fragment() {
    vec3 n = face_normal();
    float nv = saturate(n.z);
    vec3 R = reflect(-V, n);
    vec3 mirror_c = mix(lens.rgb, lens_sky.rgb, smoothstep(-0.2, 0.6, R.y) * 0.6);
    float glint = fract(fruit.y);
    float sweep = fruit.y >= 1.0 ? cover(abs(v_uv0.x + v_uv0.y - 2.4 * glint + 0.2) - 0.08, 0.02) : 0.0;
    vec3 color = mirror_c + vec3(sweep) * 0.8 + studio(R) * (0.04 + 0.96 * pow(1.0 - nv, 5.0)) * 0.5;
    float a = mix(1.0, 0.35, fruit.z);
    frag_out = vec4(tonemap(color) * a, a);
}
#endif
