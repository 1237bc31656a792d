// The furry kind: short plush fur with stripes and a cream patch, a glossy
// nose, whiskers and its cat's eyes.
#ifdef FRAGMENT_STAGE
bool is_part(float value, float part) { return abs(value - part) < 0.1; }

// Distance to the lower half of a circle, its ends rounded.
float lower_arc_dist(vec2 p, vec2 c, float r) {
    if (p.y <= c.y) return abs(length(p - c) - r);
    return min(length(p - c - vec2(r, 0.0)), length(p - c + vec2(r, 0.0)));
}

// The cat's mouth: a philtrum under the nose, a split smile at rest, a roar
// with its fangs, and the jelly's other shapes drawn smaller.
Ink cat_mouth_decal(vec2 m, float width, Pal p) {
    Ink ink = Ink(INK, 0.0);
    if (abs(m.x) > 0.07 || abs(m.y) > 0.08) return ink;
    float open;
    float shape = mouth_shape(open);
    float curve = mouth.z;
    float aa = max(width, 1e-5) * 0.85;
    float sw = max(0.003, aa);
    vec3 tongue = p.cheek * 0.9;
    vec3 line = mix(INK, p.freckle, 0.35);
    float philtrum = seg_dist(m, vec2(0.0, 0.005), vec2(0.0, 0.029));
    if (shape == 0.0) {
        float r = 0.0105 * (1.0 + 0.3 * curve);
        vec2 c = vec2(r, 0.005 + 0.002 * curve);
        float smile = min(lower_arc_dist(m, c, r), lower_arc_dist(m, c * vec2(-1.0, 1.0), r));
        ink_over(ink, line, cover(min(smile, philtrum) - sw, aa));
        return ink;
    }
    if (shape == 8.0) {
        float o = max(open, 0.25);
        vec2 q = m - vec2(0.0, 0.005);
        float hw = 0.030 + 0.020 * o, depth = 0.016 + 0.044 * o;
        float sd = max(q.y, ellipse_sd(q, vec2(hw, depth)));
        float inside = cover(sd, aa);
        ink_over(ink, PLUM, inside);
        ink_over(ink, tongue, inside * smoothstep(-0.45, -0.8, q.y / depth));
        float fang_len = 0.009 + 0.006 * o;
        float along = saturate(-q.y / fang_len);
        float half_w = 0.5 * 0.0048 * (1.0 - along);
        float fang_d = max(abs(abs(q.x) - 0.55 * hw) - half_w, max(q.y, -q.y - fang_len));
        ink_over(ink, CREAM, cover(fang_d, aa) * inside);
        ink_over(ink, line, cover(min(abs(sd), philtrum) - sw, aa));
        return ink;
    }
    ink_over(ink, line, cover(philtrum - sw, aa));
    vec2 d = m + vec2(0.0, 0.001);
    if (shape == 1.0) {
        filled_ellipse(ink, d + vec2(0.0, 0.006), vec2(0.007 + 0.006 * open, 0.008 + 0.011 * open), sw, aa,
                       tongue);
    } else if (shape == 2.0) {
        float best = 1e9;
        vec2 prev = vec2(0.0);
        for (int i = 0; i <= 12; ++i) {
            float x = -0.016 + 0.032 * float(i) / 12.0;
            vec2 cur = vec2(x, 0.002 * sin(3.0 * PI * x / 0.016));
            if (i > 0) best = min(best, seg_dist(d, prev, cur));
            prev = cur;
        }
        ink_over(ink, line, cover(best - sw, aa));
    } else if (shape == 3.0) {
        open_smile(ink, d, 0.016 * (1.0 + 0.3 * curve), 0.008 + 0.016 * open, sw, aa, tongue, -0.45, -0.75, line);
    } else if (shape == 4.0) {
        float o = max(open, 0.15);
        filled_ellipse(ink, d + vec2(0.0, 0.75 * 0.036 * o), vec2(0.026 * (0.5 + 0.5 * o), 0.036 * o), sw, aa,
                       tongue);
    } else if (shape == 6.0) {
        ink_over(ink, line, cover(seg_dist(d, vec2(-0.013, 0.0), vec2(0.013, 0.0)) - sw, aa));
    } else if (shape == 7.0) {
        ink_over(ink, line, cover(parabola_dist(d, 0.009, -0.003, 0.006) - sw, aa));
    }
    return ink;
}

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
        Ink ink = cat_mouth_decal(mc, mouth_w, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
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
