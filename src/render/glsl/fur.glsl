// The furry kind: short plush fur with stripes and a cream patch, a glossy
// nose, whiskers and its cat's eyes.
#ifdef FRAGMENT_STAGE
bool is_part(float value, float part) { return abs(value - part) < 0.1; }

void fur_fragment() {
    vec3 N = face_normal();
    vec2 mc = mouth_coords();
    float mouth_w = length(fwidth(mc));
    vec2 uv_dx = dFdx(v_uv0), uv_dy = dFdy(v_uv0);
    float kind = draw_material().x;
    vec4 m = atlas(kind == 1.0, uv_dx, uv_dy);
    vec4 mw = fwidth(m);
    vec3 q = 70.0 * v_rest_pos;
    float fine = rich() ? saturate(1.6 - 2.5 * length(fwidth(q.xy))) : 0.0;
    float clump = value_noise(q.xy + 0.6 * q.z) - 0.5;
    Pal p = palette_at(geode_distance(v_rest_pos));
    Jelly s = jelly_default(p.body, N, p);
    s.ao = mix(1.0, v_color.r, 0.7);
    s.thickness = 0.0; s.trans = 0.0; s.sheen = 0.0; s.clearcoat = 0.0; s.rough = 0.85; s.spec = 0.25;
    float fuzz = 1.0, through = 0.0, cream = 0.0, stripe = 0.0, skin = 0.0;
    float nv = saturate(N.z);
    if (kind == 5.0) {
        s.albedo = p.loop_c; s.clearcoat = 1.0; s.rough = 0.35; s.spec = 1.0; fuzz = 0.0;
    } else if (kind == 7.0) {
        s.albedo = prop.rgb; s.clearcoat = 0.3; s.rough = 0.5; s.spec = 0.6; fuzz = 0.0;
    } else {
        cream = saturate(m.b);
        s.albedo = mix(s.albedo, p.lining, cream);
        float e = clamp(0.8 * mw.r, 0.1, 0.3);
        stripe = smoothstep(0.5 - e, 0.5 + e, m.r);
        s.albedo = mix(s.albedo, p.freckle, stripe);
        float e2 = clamp(mw.a, 0.12, 0.3);
        skin = smoothstep(0.5 - e2, 0.5 + e2, m.a);
        s.albedo = mix(s.albedo, p.feet, skin);
        fuzz = 1.0 - skin;
        if (kind == 1.0) {
            if (is_part(v_color.b, 0.125) || is_part(v_color.b, 0.375))
                s.albedo *= mix(0.74, 1.0, smoothstep(0.06, 0.6, nv));
            if (is_part(v_color.b, 0.875)) through = v_color.a * (0.35 + 0.65 * skin);
            if (is_part(v_color.b, 0.625)) fuzz *= 1.0 + 1.6 * fur.z;
        } else {
            s.albedo = mix(s.albedo, p.cheek, 0.65 * fx.x * m.g);
            s.Nd = normalize(mix(N, soft_normal(), 0.4));
            fine *= 1.0 - 0.7 * v_color.a;
            s.albedo *= mix(0.94, 1.03, smoothstep(0.3, 0.8, v_color.g));
        }
        s.albedo *= 1.0 + 0.09 * clump * fine * (1.0 - skin);
        s.sheen = 1.2 * (1.0 - skin);
    }
    s.sss = s.albedo * vec3(1.15, 0.98, 0.85);
    s.trans_tint = s.sss;
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mouth_w, p);
        s.albedo = mix(s.albedo, mix(INK, p.freckle, 0.35), ink.a);
        s.sheen *= 1.0 - ink.a;
        fuzz *= 1.0 - ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nl = dot(s.Nd, L);
    vec3 color = s.clearcoat > 0.0 ? shade_jelly(s) : shade_matte(s);
    float shadow_side = 1.0 - smoothstep(-0.25, 0.45, nl);
    color += s.albedo * sky.rgb * 0.10 * s.ao * (1.0 - 0.6 * cream * shadow_side);
    color += s.albedo * p.body * 0.16 * cream * shadow_side * s.ao;
    float graze = pow(1.0 - nv, 2.2) * smoothstep(0.0, 0.18, nv);
    vec3 tips = mix(min(1.5 * s.albedo + 0.015, vec3(1.0)), CREAM, 0.25 * saturate(3.0 * luma(s.albedo)));
    float lit = 0.42 * saturate(nl + 0.55) * key_dir.w + 0.3 * saturate(dot(N, Lb) + 0.4) * back_dir.w;
    color += tips * graze * lit * fuzz * (is_dark() ? 1.25 : 1.0) * s.ao;
    float k = is_dark() ? smoothstep(0.15, 0.05, luma(p.body)) : 0.0;
    color += min(2.2 * mix(s.albedo, p.freckle, 0.5) + 0.04, vec3(1.0)) * pow(1.0 - nv, 5.0) *
             smoothstep(0.0, 0.1, nv) * 0.55 * k * fuzz * s.ao;
    color *= 1.0 - 0.09 * fuzz * nv * nv * nv * saturate(nl + 0.3);
    if (through > 0.0) {
        float back = pow(saturate(dot(V, -normalize(Lb + 0.3 * N))), 2.0) * back_dir.w;
        color += p.feet * through * (0.12 + 0.45 * back) * mix(vec3(1.0), vec3(1.15, 0.9, 0.8), 0.5);
    }
    float at = mix(0.5, -0.5, fx.z);
    float sweep = fx.z >= 0.0 ? exp(-pow((v_rest_pos.x - at + 0.25 * (v_rest_pos.y - 0.45)) / 0.07, 2.0)) : 0.0;
    float glint = crystal.x * (0.3 + 1.1 * sweep);
    float crest = fx.y * sweep;
    float lobe = pow(saturate(dot(N, normalize(L + V))), 6.0);
    color += s.albedo * vec3(1.1, 1.0, 0.86) * glint * fuzz * (0.12 + 0.55 * graze + 0.35 * lobe) * s.ao;
    color += SHEEN * crest * fuzz * (1.0 - stripe) * (0.04 + 0.12 * graze + 0.1 * lobe) * s.ao;
    frag_out = vec4(tonemap(color), 1.0);
}

void fur_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(2, a), 1.0);
}

void whisker_fragment() {
    float edge = saturate((1.0 - abs(v_extra.x)) * v_extra.y + 0.25);
    float alpha = edge * min(v_extra.z, 1.0) * 0.95;
    if (alpha <= 0.002) discard;
    vec3 light = key_col.rgb * key_dir.w * 0.78 + sky.rgb * sky.w * 0.5;
    vec3 whisker = recoloured(agate.rgb, old_agate.rgb, geode_distance(v_rest_pos));
    frag_out = vec4(tonemap(whisker * light * v_extra.w) * alpha, alpha);
}
#endif
