// The furry kind: soft matte fur with stripes, a glossy nose, whiskers and
// its cat's eyes.
#ifdef FRAGMENT_STAGE
void fur_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float kind = draw_material().x;
    Pal p = palette_at(geode_distance(v_rest_pos));
    vec3 albedo = kind == 1.0 ? p.feet : p.body;
    if (kind == 5.0) albedo = p.loop_c;
    if (kind == 7.0) albedo = prop.rgb;
    // Stripes from the mask's freckle channel, a belly patch from its lining.
    albedo = mix(albedo, p.freckle, m.b);
    albedo = mix(albedo, p.lining, m.r);
    albedo = mix(albedo, p.cheek, 0.6 * fx.x * m.g);
    if (rich() && kind != 5.0) {
        float grain = value_noise(v_uv0 * 900.0);
        albedo *= 0.92 + 0.14 * grain;
    }
    Jelly s = jelly_default(albedo, n, p);
    s.ao = mix(1.0, v_color.r, 0.5);
    s.Nd = normalize(mix(n, soft_normal(), 0.6));
    s.thickness = 0.0; s.trans = 0.0; s.clearcoat = 0.0; s.rough = 0.85; s.spec = 0.25;
    s.sheen = 1.2;
    s.sss = albedo * vec3(1.15, 0.98, 0.85);
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, mix(INK, p.freckle, 0.35), ink.a);
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 color;
    if (kind == 5.0 || kind == 7.0) {
        s.clearcoat = 1.0; s.rough = 0.4; s.spec = 1.0; s.sheen = 0.0;
        color = shade_jelly(s);
    } else {
        color = shade_matte(s) + s.albedo * sky.rgb * 0.10 * s.ao;
    }
    frag_out = vec4(tonemap(color), 1.0);
}

void fur_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(2, a), 1.0);
}

void whisker_fragment() {
    vec3 c = mix(bowl.rgb, CREAM, 0.5) * v_extra.w;
    float a = 0.85 * v_extra.z;
    frag_out = vec4(tonemap(c) * a, a);
}
#endif
