// The creature meshes' vertex stages, the dual-depth pass, the jelly's body,
// the mouth decal and the eyes.
#ifdef VERTEX_STAGE
void creature_vertex() {
    vec3 p = a_position;
    vec3 n = a_normal;
    if (draw_options().x > 0.5) {
        float offset = 0.0;
        vec3 grad = vec3(0.0);
        int count = int(flags.y);
        for (int i = 0; i < 4; ++i) {
            if (i >= count) break;
            vec3 c = ripple_a[i].xyz;
            float A = ripple_a[i].w;
            float t = ripple_b[i].x;
            vec3 dv = p - c;
            float d = length(dv);
            float front = smoothstep(0.0, 0.03, (30.0 / 90.0) * t + 0.03 - d);
            float env = exp(-d / 0.08) * exp(-t / 0.35) * front * A;
            float phase = 90.0 * d - 30.0 * t;
            offset += sin(phase) * env;
            grad += env * (90.0 * cos(phase) - sin(phase) / 0.08) * dv / max(d, 1e-4);
        }
        p += n * offset;
        n = normalize(n - (grad - dot(grad, n) * n));
    }
    if (draw_options().y > 0.5) {
        vec2 q = a_uv0 * 2.0 - 1.0;
        p.z += film.y * 0.035 * saturate(1.0 - dot(q, q));
    }
    place_vertex(p, n);
}

void fur_vertex() {
    vec3 p = a_position;
    if (draw_material().x == 1.0 && abs(a_color.b - 0.625) < 0.1 && fur.z > 0.0) {
        float tufts = 0.75 + 0.5 * value_noise(p.xy * 90.0 + p.z * 40.0);
        p += a_normal * fur.z * 0.022 * smoothstep(0.0, 0.7, a_color.a) * tufts;
    }
    place_vertex(p, a_normal);
}

void whisker_vertex() {
    mat4 m = skin_matrix();
    vec3 middle = a_position - vec3(a_uv1, 0.0);
    vec4 side_v = view * model * (m * vec4(a_position, 1.0));
    vec4 mid_v = view * model * (m * vec4(middle, 1.0));
    vec2 out_dir = side_v.xy - mid_v.xy;
    float half_px = length(out_dir) * viewport.z;
    float drawn = max(half_px, 0.75);
    vec2 dir = length(out_dir) > 1e-9 ? normalize(out_dir) : vec2(0.0, 1.0);
    vec4 placed = mid_v;
    placed.xy = mid_v.xy + dir * drawn / viewport.z;
    placed.z += 0.002 * viewport.w;
    gl_Position = proj * placed;
    float lit = 0.8 + 0.2 * saturate(dot(normalize(mat3(normal_mat) * vec3(0.0, 0.0, 1.0)), key_dir.xyz) + 0.5);
    v_extra = vec4(a_uv1.y >= 0.0 ? 1.0 : -1.0, drawn, half_px / drawn, lit);
    v_rest_pos = a_position;
    v_color = a_color;
}
#endif

#ifdef FRAGMENT_STAGE
void thickness_fragment() {
    frag_out = gl_FrontFacing ? vec4(v_depth_m, 100.0, 0.0, 0.0) : vec4(100.0, v_depth_m, 0.0, 0.0);
}

struct Ink { vec3 color; float a; };
void ink_over(inout Ink ink, vec3 color, float c) {
    c = saturate(c);
    ink.color = mix(ink.color, color, c);
    ink.a = max(ink.a, c);
}

// A mouth filled plum with the tongue at its bottom and outlined in `line`:
// an ellipse of radii r about q's origin, flat on top when `flat_top` (the open
// smile); the tongue shows from tongue_at.x to tongue_at.y of the height.
void ellipse_mouth(inout Ink ink, vec2 q, vec2 r, bool flat_top, vec2 tongue_at, float sw, float aa,
                   vec3 tongue, vec3 line) {
    float sd = ellipse_sd(q, r);
    if (flat_top) sd = max(q.y, sd);
    float inside = cover(sd, aa);
    ink_over(ink, PLUM, inside);
    ink_over(ink, tongue, inside * smoothstep(tongue_at.x, tongue_at.y, q.y / r.y));
    ink_over(ink, line, cover(abs(sd) - sw, aa));
}

void filled_ellipse(inout Ink ink, vec2 q, vec2 r, float sw, float aa, vec3 tongue) {
    ellipse_mouth(ink, q, r, false, vec2(-0.2, -0.6), sw, aa, tongue, INK);
}

// An open smile: flat on top and round below.
void open_smile(inout Ink ink, vec2 q, float hw, float depth, float sw, float aa, vec3 tongue,
                float tongue_from, float tongue_to, vec3 line) {
    ellipse_mouth(ink, q, vec2(hw, depth), true, vec2(tongue_from, tongue_to), sw, aa, tongue, line);
}

// The mouth's shape after its chewing and rest rules, with its opening.
float mouth_shape(out float open) {
    float shape = floor(mouth.x + 0.5);
    open = mouth.y;
    if (shape == 5.0) { shape = mouth.w == 1.0 ? 1.0 : 0.0; open = max(open, 0.3); }
    if (shape == 0.0 && open > 0.15) shape = 3.0;
    return shape;
}

// The mouth, each shape drawn by one of four figures. A software renderer
// runs every branch for every pixel, so the shapes that share a figure pick
// its values first and draw it once: the filled ellipse of the round, open
// and wide mouths, the parabola of the smile and the small smile, the wavy
// line and the straight one.
Ink mouth_decal(vec2 m, float width, Pal p) {
    Ink ink = Ink(INK, 0.0);
    if (abs(m.x) > 0.07 || abs(m.y) > 0.08) return ink;
    float open;
    float shape = mouth_shape(open);
    float curve = mouth.z;
    float aa = max(width, 1e-5) * 0.85;
    float sw = max(0.003, aa);
    float w = 0.05 * (1.0 + 0.35 * curve);
    float hw = w / 2.0;
    vec3 tongue = p.cheek * 0.9;
    if (shape == 1.0 || shape == 3.0 || shape == 4.0) {
        vec2 q = m;
        vec2 r = vec2(0.008 + 0.008 * open, 0.009 + 0.014 * open);
        vec2 tongue_at = vec2(-0.2, -0.6);
        if (shape == 3.0) {
            q = m - vec2(0.0, 0.003);
            r = vec2(hw, 0.008 + 0.018 * open);
            tongue_at = vec2(-0.45, -0.75);
        } else if (shape == 4.0) {
            float o = max(open, 0.15);
            q = m + vec2(0.0, 0.6 * 0.045 * o);
            r = vec2(0.035 * (0.5 + 0.5 * o), 0.045 * o);
        }
        ellipse_mouth(ink, q, r, shape == 3.0, tongue_at, sw, aa, tongue, INK);
    } else if (shape == 0.0 || shape == 7.0) {
        float depth = 0.009 + 0.006 * curve;
        vec3 arc = shape == 0.0 ? vec3(hw, 0.4 * depth, -depth) : vec3(0.011, -0.003, 0.007);
        ink_over(ink, INK, cover(parabola_dist(m, arc.x, arc.y, arc.z) - sw, aa));
    } else if (shape == 2.0) {
        float best = 1e9;
        vec2 prev = vec2(0.0);
        for (int i = 0; i <= 16; ++i) {
            float x = -0.8 * hw + 1.6 * hw * float(i) / 16.0;
            vec2 cur = vec2(x, 0.0025 * sin(3.0 * PI * x / (0.8 * hw)) + 0.006 * curve * (1.0 - (x / hw) * (x / hw)));
            if (i > 0) best = min(best, seg_dist(m, prev, cur));
            prev = cur;
        }
        ink_over(ink, INK, cover(best - sw, aa));
    } else if (shape == 6.0) {
        ink_over(ink, INK, cover(seg_dist(m, vec2(-0.8 * hw, 0.0), vec2(0.8 * hw, 0.0)) - sw, aa));
    }
    return ink;
}

// Mouth coordinates: uv1 with v turned over, metres from the decal's centre.
vec2 mouth_coords() { return vec2(v_uv1.x, -v_uv1.y); }

float freckle_level(float number) {
    float idle = is_dark() ? 0.12 : 0.0;
    float level = fx.y;
    if (fx.z >= 0.0 && number >= 0.0) {
        float along = fract(number / 10.0 - fx.z);
        float head = pow(1.0 - along, 6.0) + 0.5 * pow(1.0 - along, 2.0);
        level = fx.y * (0.2 + 0.8 * saturate(head));
    }
    return max(level, idle);
}

void body_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float lining_w = 2.0 * fwidth(m.r);
    float freckle_a = texture(mask_nearest, v_uv0).a;
    float kind = draw_material().x;
    Pal p = palette_at(kind == 0.0 ? v_color.a : hole_distance(v_rest_pos));
    Jelly s = jelly_default(p.body, n, p);
    s.ao = mix(1.0, v_color.r, 0.5);
    vec3 emissive = vec3(0.0);
    if (kind == 1.0) {
        s.albedo = p.feet; s.trans = 0.4; s.clearcoat = 0.5;
        if (v_rest_normal.y < -0.5) { s.rough = 0.3; s.albedo *= 0.9; }
    } else if (kind == 3.0) {
        s.albedo = p.loop_c; s.trans_tint = mix(p.sss, p.loop_c, 0.85) * 0.7; s.trans = 1.6;
        s.clearcoat = 1.3; s.rough = 0.35;
    } else if (kind == 2.0) {
        s.trans = 0.7;
    } else if (kind == 0.0) {
        s.sheen = v_color.b;
        s.Nd = normalize(mix(n, soft_normal(), 0.55 * smoothstep(0.04, 0.3, v_color.a)));
    }
    s.thickness = v_color.g * 0.4 * v_squash;
    if (flags.x > 0.5 && (kind == 0.0 || kind == 2.0)) {
        vec2 t = texelFetch(thick_tex, ivec2(gl_FragCoord.xy), 0).rg;
        if (t.x < 50.0 && t.y < 50.0) s.thickness = clamp(t.y - t.x, 0.0, 0.6);
    }
    float frame_amt = 0.0;
    if (draw_material().z > 0.5) {
        float lining = saturate((m.r - 0.5) / max(lining_w, 0.25) + 0.5);
        float glow = max(lining, smoothstep(0.15, 0.04, v_color.a));
        frame_amt = max(lining, 0.5 * glow);
        s.albedo = mix(s.albedo, p.lining, lining);
        s.trans *= mix(1.0, 1.3, glow);
        s.trans_tint = mix(s.trans_tint, mix(p.sss, p.lining, 0.8), glow);
        s.sheen *= 1.0 - lining;
        s.albedo = mix(s.albedo, p.cheek, 0.7 * fx.x * m.g);
        float f = m.b;
        float number = freckle_a > 0.02 ? floor(freckle_a * 13.0 + 0.5) - 1.0 : -1.0;
        if (number < 0.0 && f > 0.01) {
            vec2 c = v_rest_pos.xy - vec2(0.0, 0.31);
            float deg = degrees(atan(c.y, c.x));
            float turned = mod(57.0 - deg + 720.0, 360.0);
            number = min(floor(turned / 32.67 + 0.5), 9.0);
        }
        s.albedo = mix(s.albedo, p.freckle, f);
        emissive = p.glow * freckle_level(number) * f;
    }
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
        s.sheen *= 1.0 - ink.a;
        s.spec *= 1.0 - 0.7 * ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    if (gaze.w > 0.5) s.clearcoat *= 1.15;
    vec3 color = shade_jelly(s);
    color = mix(color, vec3(luma(color)), 0.25 * frame_amt);
    if (kind == 3.0) {
        float nv = saturate(s.N.z);
        float graze = pow(1.0 - nv, 1.5);
        float t = 280.0 + 120.0 * sin(60.0 * v_rest_pos.x + 40.0 * v_rest_pos.y);
        color = mix(color, thin_film(t, nv) * max(luma(color), 0.25) * 1.5, 0.3 * graze);
    }
    if (inner.w > 0.0) {
        float d = distance(v_rest_pos, inner.xyz);
        color += p.sss * vec3(1.0, 0.85, 0.7) * inner.w * 1.6 * exp(-d * d / 0.006) * exp(-2.0 * s.thickness);
    }
    frag_out = vec4(min(tonemap(color) + emissive, vec3(1.0)), 1.0);
}

// The eye lens, whole: white, iris, pupil, highlights, lids. variant: 0 jelly,
// 1 mineral, 2 furry, 3 fruity, 4 potted.
vec3 eye_color(int variant, out float alpha) {
    alpha = 1.0;
    vec3 N = face_normal();
    vec2 pl = vec2(v_uv0.x * 2.0 - 1.0, 1.0 - 2.0 * v_uv0.y);
    vec2 ps = vec2(pl.x, 1.25 * pl.y);
    bool right = draw_material().y > 0.5;
    vec4 lid = right ? lid_r : lid_l;
    float mirror = misc.w;
    Pal p = palette_at(variant == 0 ? hole_distance(v_rest_pos) : geode_distance(v_rest_pos));
    vec3 iris_c = right ? p.iris_r : p.iris_l;
    float aa = max(max(fwidth(ps.x), fwidth(ps.y)), 1e-4) * 1.1;
    float nl = dot(N, key_dir.xyz);
    float soft = 0.84 + 0.2 * saturate((nl + 0.45) / 1.45);
    float occlusion = mix(variant == 2 ? 0.93 : 0.85, 1.0, smoothstep(1.02, 0.72, length(pl)));
    vec3 color = tonemap(CREAM * soft * 0.93 * occlusion);

    Jelly s = jelly_default(p.body * (1.0 + 0.15 * p.band), N, p);
    vec3 lid_color;
    if (variant == 0) {
        lid_color = tonemap(shade_jelly(s) * occlusion);
    } else {
        float lean = variant == 2 ? 0.7 : (variant == 3 ? 0.5 : 0.8);
        vec3 n = variant == 1 ? soft_normal()
                              : normalize(mix(N, soft_normal(), mix(lean, 1.0, smoothstep(0.55, 0.95, length(pl)))));
        s.N = n; s.Nd = n; s.thickness = 0.0; s.sheen = 0.0; s.trans = 0.0; s.clearcoat = 0.0;
        s.rough = 0.5; s.spec = 0.6;
        if (variant == 1) { s.clearcoat = 0.08; s.rough = 0.62; s.spec = 0.75; }
        if (variant == 2) { s.sheen = 1.2; s.rough = 0.85; s.spec = 0.25; }
        if (variant == 4) { s.rough = mix(0.75, 0.45, plant.y); s.spec = mix(0.25, 0.6, plant.y); }
        s.sss = s.albedo * vec3(1.12, 1.0, 0.86);
        vec3 lit = shade_jelly(s) + s.albedo * sky.rgb * 0.1;
        lid_color = tonemap(lit);
    }
    float shape = floor(lid.z + 0.5);
    float d_lid = 0.0;
    if (shape == 0.0 || shape == 4.0 || shape == 5.0) {
        vec2 parallax = -v_obj_view.xy * 0.02 / max(v_obj_view.z, 0.35) / 0.05;
        vec2 c = gaze.xy * vec2(0.46, 0.575) + parallax;
        float d = length(ps - c);
        float r_iris = 0.74;
        float rel = saturate(d / r_iris);
        vec3 iris = iris_c * (1.0 - 0.30 * rel * rel);
        iris = mix(iris, min(1.25 * iris_c, vec3(1.0)), 0.25 * smoothstep(0.1, -0.5, ps.y - c.y));
        float ang = atan(ps.y - c.y, ps.x - c.x);
        iris *= 0.94 + 0.06 * sin(23.0 * ang + 2.0 * sin(7.0 * ang)) * smoothstep(0.2, 0.6, rel);
        float iris_cov = cover(d - r_iris, aa);
        color = mix(color, tonemap(iris * soft * occlusion), iris_cov);
        color *= mix(1.0, 0.62, 0.7 * smoothstep(r_iris - 0.12, r_iris - 0.04, d) * iris_cov);
        float rp = shape == 4.0 ? 0.24 : 2.0 * gaze.z * 0.26 / 0.24;
        if (variant == 2) {
            float slit = fur.y;
            vec2 r = rp * vec2(mix(1.0, 0.32, slit), min(mix(1.0, 2.4, slit), 0.66 / max(rp, 1e-3)));
            float sd = ellipse_sd(ps - c, r);
            color = mix(color, tonemap(INK), cover(sd, aa));
        } else {
            color = mix(color, tonemap(INK), cover(length(ps - c) - rp, aa));
        }
        // The lids: upper and lower edges in the lens tilted by lid.w.
        float up = lid.x, low = lid.y;
        float yr = -sin(lid.w) * pl.x + cos(lid.w) * pl.y;
        float yu = 1.0 - 2.0 * up + 0.12 * (1.0 - pl.x * pl.x) * smoothstep(0.0, 0.2, up);
        float yl = -1.0 + 2.0 * low + 0.22 * (1.0 - pl.x * pl.x) * smoothstep(0.0, 0.2, low);
        if (up > 0.01) color *= 1.0 - 0.08 * smoothstep(yu - 0.25, yu, yr);
        if (gaze.w > 0.5) {
            for (int k = -1; k <= 1; ++k) {
                vec2 dot_at = vec2(0.3 * float(k), max(yl, -0.72) + 0.16 - 0.05 * abs(float(k)));
                color = mix(color, tonemap(CREAM), cover(length(pl - dot_at) - 0.07, aa));
            }
        }
        float upper_cov = up > 0.005 ? cover(yu - yr, aa) : 0.0;
        float lower_cov = low > 0.005 ? cover(yr - yl, aa) : 0.0;
        float lid_cov = max(upper_cov, lower_cov);
        color = mix(color, lid_color, lid_cov);
        float shut = smoothstep(0.7, 0.95, up);
        vec3 line_c = tonemap(p.lid_line * (0.75 + 0.25 * soft));
        vec3 lash = mix(lid_color, line_c, mix(0.5, 1.0, shut));
        float half_w = mix(0.018, 0.035, shut);
        if (variant == 1) { lash = mix(lash, tonemap(INK), shut); half_w = mix(0.022, 0.075, shut); }
        color = mix(color, lash, cover(abs(yr - yu) - half_w, aa) * smoothstep(0.35, 0.5, up));
        if (variant == 3 && shut > 0.0)
            color = mix(color, line_c, shut * cover(parabola_dist(vec2(pl.x, yr), 0.62, 0.44, -0.28) - 0.07, aa));
        float open_part = cover(yr - (yu - 0.05), aa) * cover((yl + 0.05) - yr, aa);
        vec2 cv = vec2(c.x * mirror, c.y) * 0.5;
        vec2 pv = vec2(ps.x * mirror, ps.y);
        float big_r = variant == 2 ? 0.3 : 0.24;
        float hl = cover(length(pv - cv - vec2(-0.28, 0.30)) - big_r, aa);
        if (shape == 5.0) {
            vec2 h = (pv - cv - vec2(-0.28, 0.30)) / 0.36;
            float star = pow(abs(h.x), 0.55) + pow(abs(h.y), 0.55) - 1.0;
            hl = cover(star * 0.36, aa);
        }
        hl = max(hl, cover(length(pv - cv - vec2(0.26, -0.24)) - 0.09, aa));
        if (shape == 4.0) hl = max(hl, cover(length(pv - cv - vec2(0.30, 0.34)) - 0.07, aa));
        if (variant == 2) hl = max(hl, cover(length(pv - cv - vec2(0.28, -0.26)) - 0.13, aa));
        color = mix(color, tonemap(CREAM), hl * open_part);
        float glint = smoothstep(0.6, 0.75, ggx_shape(saturate(dot(N, normalize(key_dir.xyz + V))), 0.12)) * 0.35;
        if (variant == 2) glint *= 1.0 - lid_cov;
        if (variant == 1 || variant == 3) glint *= 1.0 - smoothstep(0.6, 0.95, up);
        color = min(color + glint * (gaze.w > 0.5 ? 1.5 : 1.0), vec3(1.0));
    } else if (shape == 3.0) {
        float th = atan(ps.y, ps.x * mirror);
        float r = length(ps);
        float best = 1e9;
        for (int k = 0; k < 4; ++k) {
            float rk = 0.06 + 0.13 * ((th + PI) / (2.0 * PI) + float(k));
            best = min(best, abs(r - rk));
        }
        if (r < 0.62) color = mix(color, tonemap(INK), cover(best - 0.05, aa));
    } else {
        color = lid_color;
        float stroke = variant == 0 ? 0.045 : (variant == 2 ? 0.062 : 0.075);
        float dist = shape == 1.0 ? parabola_dist(ps, 0.6, 0.30 - 0.85 * 0.36, 0.85 * 0.36)
                                  : parabola_dist(ps, 0.62, -0.02, -0.32);
        if (variant == 3) dist = shape == 1.0 ? parabola_dist(ps, 0.62, 0.26, 0.38)
                                              : parabola_dist(ps, 0.62, 0.44, -0.28);
        vec3 line = variant == 3 ? tonemap(p.lid_line) : tonemap(INK);
        color = mix(color, line, cover(dist - stroke, aa));
    }
    return color;
}

void eye_fragment() {
    float a;
    vec3 c = eye_color(draw_options().z > 0.5 ? 1 : 0, a);
    frag_out = vec4(c, 1.0);
}
#endif
