// The props and their shadows, lit by the creature's own light rig.
#ifdef VERTEX_STAGE
void toy_vertex() {
    mat4 toy_model = mat4(draw_data[0], draw_data[1], draw_data[2], draw_data[3]);
    mat4 toy_normal = mat4(draw_data[4], draw_data[5], draw_data[6], draw_data[7]);
    vec4 win = toy_model * vec4(a_position, 1.0);
    gl_Position = proj * view * win;
    v_normal = normalize(mat3(toy_normal) * a_normal);
    v_soft = v_normal;
    v_rest_pos = a_position;
    v_rest_normal = a_normal;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_color = a_color;
}

void toy_shadow_vertex() {
    vec2 corner = strip_corner();
    vec4 e = draw_data[0];
    vec2 radii = e.zw;
    vec2 centre = vec2(e.x, e.y + 0.6 * e.w);
    vec2 win = centre + corner * radii * vec2(1.15, 1.6);
    f_q = (win - centre) / max(radii, vec2(1e-4));
    f_win = win;
    gl_Position = vec4(win / window_size() * 2.0 - 1.0, 0.5, 1.0);
}
#endif

#ifdef FRAGMENT_STAGE
void toy_fragment() {
    vec3 n = face_normal();
    vec4 tint = draw_data[8];
    float material = draw_data[9].x;
    Pal p = palette_at(0.0);
    vec3 albedo = tint.rgb;
    float alpha = 1.0;
    Jelly s = jelly_default(albedo, n, p);
    s.thickness = 0.3; s.trans = 0.2; s.rough = 0.4;
    if (material == 0.0 || material == 16.0) s.albedo = CREAM * tint.rgb;
    if (material == 1.0) s.albedo = p.feet;
    if (material == 2.0) { s.albedo = tint.rgb; s.trans = 1.2; s.trans_tint = tint.rgb * 0.8; }
    if (material == 3.0) s.albedo = p.loop_c;
    if (material == 4.0) { s.albedo = mix(p.loop_c, SOAP, 0.6); alpha = 0.55; }
    if (material == 5.0) { s.albedo = vec3(0.905, 0.930, 1.0); s.trans = 0.0; s.clearcoat = 0.2; }
    if (material == 6.0) {
        float nv = saturate(abs(n.z));
        vec3 f = thin_film(400.0 + 150.0 * draw_data[9].y, nv);
        float a = 0.1 + 0.4 * pow(1.0 - nv, 2.0);
        frag_out = vec4(tonemap(f) * a, a);
        return;
    }
    if (material >= 7.0 && material <= 9.0) { s.albedo = material == 8.0 ? agate.rgb : c_body.rgb; s.trans = 0.0; s.clearcoat = 0.3; }
    if (material == 10.0 || material == 11.0 || material == 12.0) { s.albedo = material == 10.0 ? c_iris_l.rgb : CREAM; s.trans = 0.0; s.clearcoat = 0.0; s.rough = 0.8; }
    if (material == 13.0) s.albedo = vec3(0.8, 0.65, 0.45);
    if (material == 14.0) s.albedo = tint.rgb;
    if (material == 15.0) s.albedo = mix(vec3(1.0), c_cheek.rgb, step(0.5, fract(atan(v_rest_pos.z, v_rest_pos.x) / PI * 3.0)));
    if (material == 17.0) { s.albedo = water.rgb; alpha = 0.7; }
    if (material == 18.0) { s.albedo = tint.rgb * mix(1.0, 0.62, (1.0 - v_color.r) / 0.4); s.clearcoat = 0.9; s.rough = 0.35; }
    if (material == 19.0 || material == 20.0) { s.albedo = CREAM; alpha = material == 20.0 ? 0.6 : 1.0; }
    vec3 color = tonemap(shade_jelly(s));
    frag_out = vec4(color * alpha, alpha);
}

void toy_shadow_fragment() {
    float r2 = dot(f_q, f_q);
    float a = r2 < 1.0 ? (1.0 - r2) * (1.0 - r2) : 0.0;
    float core = r2 < 0.25 ? 1.0 - 4.0 * r2 : 0.0;
    a = 1.0 - (1.0 - 0.85 * a) * (1.0 - 0.35 * core);
    a *= draw_data[1].x * (is_dark() ? 0.5 : 0.36);
    if (r2 >= 1.0 && core <= 0.0) a = 0.0;
    if (f_win.y < 0.0 || a <= 0.0) discard;
    frag_out = vec4(SHADOW_C * a, a);
}
#endif
