// The mineral kind: a matte stone shell with agate bands, clay limbs and a
// geode of crystals whose light eases with the creature's mood.
#ifdef FRAGMENT_STAGE
void stone_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float kind = draw_material().x;
    Pal p = palette_at(geode_distance(v_rest_pos));
    vec3 albedo = kind == 1.0 ? p.feet : p.body;
    // Agate bands in the shell, fine grain on the clay.
    float bands = 0.5 + 0.5 * sin(40.0 * v_rest_pos.y + 6.0 * value_noise(v_rest_pos.xz * 9.0));
    if (kind == 0.0) albedo = mix(albedo, agate.rgb, 0.18 * bands * m.b);
    float grain = value_noise(v_rest_pos.xy * 160.0 + v_rest_pos.z * 70.0);
    albedo *= 0.94 + 0.1 * grain;
    albedo = mix(albedo, p.cheek, 0.6 * fx.x * m.g);
    Jelly s = jelly_default(albedo, n, p);
    s.ao = mix(1.0, v_color.r, 0.5);
    s.Nd = normalize(mix(n, soft_normal(), 0.35));
    s.thickness = 0.0; s.trans = 0.0; s.clearcoat = 0.08; s.rough = 0.62; s.spec = 0.75;
    s.sss = albedo * vec3(1.12, 1.0, 0.86);
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
        s.spec *= 1.0 - 0.7 * ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 color = shade_matte(s) + s.albedo * sky.rgb * 0.12 * s.ao;
    frag_out = vec4(tonemap(color), 1.0);
}

void crystal_fragment() {
    vec3 n = face_normal();
    Pal p = palette_at(geode_distance(v_rest_pos));
    float level = max(crystal.x, crystal.w);
    float twinkle = crystal.z * (0.5 + 0.5 * sin(9.0 * misc.x + 40.0 * v_rest_pos.x));
    vec3 albedo = mix(p.lining, p.loop_c, 0.5) * (1.0 - 0.7 * geode.w);
    Jelly s = jelly_default(albedo, n, p);
    s.thickness = 0.05; s.trans = 1.4; s.trans_tint = mix(p.lining, p.loop_c, 0.6);
    s.clearcoat = 1.2; s.rough = 0.25;
    vec3 color = shade_jelly(s);
    float breathe = 0.5 + 0.5 * sin(1.7 * misc.x);
    vec3 glow = mix(p.lining, p.loop_c, 0.6) * (0.25 * level + 0.35 * twinkle + 0.15 * look.y * breathe);
    frag_out = vec4(min(tonemap(color) + glow, vec3(1.0)), 1.0);
}
#endif
