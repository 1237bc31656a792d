// The contact shadow, the particle sprites and the final encode.
layout(std140) uniform ParticleBlock { vec4 sprites[96]; };

vec2 window_size() { return viewport.xy / viewport.z; }

#ifdef VERTEX_STAGE
vec2 strip_corner() {
    int id = gl_VertexID;
    return vec2((id & 1) == 0 ? -1.0 : 1.0, (id & 2) == 0 ? -1.0 : 1.0);
}

void shadow_vertex() {
    vec2 corner = strip_corner();
    float scale = shadow.z;
    vec2 half_size = vec2(1.1 * shadow2.y, 1.6 * shadow2.z) * scale;
    vec2 centre = vec2(shadow.x, shadow.y + shadow2.z * scale);
    vec2 win = centre + corner * half_size;
    f_q = win - centre;
    f_win = win;
    gl_Position = vec4(win / window_size() * 2.0 - 1.0, 0.5, 1.0);
}

void particle_vertex() {
    vec2 corner = strip_corner();
    int base = gl_InstanceID * 3;
    vec4 ps = sprites[base];
    vec4 ka = sprites[base + 1];
    vec4 ex = sprites[base + 2];
    vec4 centre = view * vec4(ps.xyz + vec3(flags.zw, 0.0), 1.0);
    float kind = ka.x, k = ka.y, age = ka.z;
    float size_k = 1.0;
    if (kind == 2.0) {
        size_k = k < 0.3 ? 1.2 * smoothstep(0.0, 0.3, k)
                         : (k < 0.55 ? mix(1.2, 1.0, (k - 0.3) / 0.25) : mix(1.0, 0.0, smoothstep(0.55, 1.0, k)));
    } else if (kind == 8.0) {
        size_k = 0.7 + 1.9 * sqrt(k);
        // The potted kind's pollen swells less; its crumbs, seeds and petals keep their size.
        if (plant.x > 0.5 && ex.x > 10.5) size_k = ex.x < 11.5 ? 0.8 + 0.7 * sqrt(k) : 1.0;
        if (fur.x > 0.5 && ex.x < 9.5) size_k *= 0.75 + 0.25 * smoothstep(0.0, 0.15, k);
    } else if (kind == 0.0 || kind == 1.0 || kind == 5.0 || kind == 6.0) {
        size_k = 0.15 + 0.85 * smoothstep(0.0, 0.12, age);
    }
    float radius = 0.5 * ps.w * ex.y * size_k;
    bool other = look.x > 0.5 || fur.x > 0.5 || fruit.x > 0.5 || plant.x > 0.5;
    if (kind == 0.0 && other) radius *= 1.5;
    if (kind == 2.0 && ex.x > 7.5) radius = 0.5 * ps.w * ex.y * (0.6 + 0.4 * smoothstep(0.0, 0.12, k));
    if (kind == 1.0 && (fruit.x > 0.5 || plant.x > 0.5 || fur.x > 0.5)) radius *= 1.5;
    f_q = corner * 1.25;
    s_info = ka;
    v_extra = vec4(ex.x, radius * viewport.z, 0.0, 0.0);
    gl_Position = proj * (centre + vec4(corner * radius * 1.25, 0.0, 0.0));
}

void composite_vertex() {
    vec2 c = vec2((gl_VertexID & 1) == 1 ? 2.0 : 0.0, (gl_VertexID & 2) == 2 ? 2.0 : 0.0);
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}

// The same triangle with the target's corners at 0 and 1 in f_q, for a
// main pass drawn smaller than the target.
void stretch_vertex() {
    vec2 c = vec2((gl_VertexID & 1) == 1 ? 2.0 : 0.0, (gl_VertexID & 2) == 2 ? 2.0 : 0.0);
    f_q = c;
    gl_Position = vec4(c * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT_STAGE
void shadow_fragment() {
    float scale = shadow.z;
    vec2 e = f_q / (vec2(shadow2.y, shadow2.z) * scale);
    float r2 = dot(e, e);
    float a = r2 < 1.0 ? (1.0 - r2) * (1.0 - r2) : 0.0;
    a *= shadow.w;
    if (shadow2.x > 0.0) {
        for (int i = 0; i < 2; ++i) {
            float side = i == 0 ? -1.0 : 1.0;
            vec2 c = vec2(side * shadow2.w * scale, -shadow2.z * scale + 0.022 * viewport.w);
            vec2 f = (f_q - c) / (vec2(0.07, 0.022) * viewport.w);
            float f2 = dot(f, f);
            float spot = f2 < 1.0 ? (1.0 - f2) * (1.0 - f2) * shadow2.x : 0.0;
            a = 1.0 - (1.0 - a) * (1.0 - spot);
        }
    }
    if (f_win.y < 0.0 || a <= 0.0) discard;
    frag_out = vec4(SHADOW_C * a, a);
}

float heart_sd(vec2 p) {
    p.x = abs(p.x);
    p.y += 0.6;
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - sqrt(2.0) / 4.0;
    return sqrt(min(dot(p - vec2(0.0, 1.0), p - vec2(0.0, 1.0)),
                    dot(p - 0.5 * max(p.x + p.y, 0.0), p - 0.5 * max(p.x + p.y, 0.0)))) * sign(p.x - p.y);
}

vec4 over(vec4 under, vec3 color, float a) {
    float out_a = a + under.a * (1.0 - a);
    vec3 c = out_a > 0.0 ? (color * a + under.rgb * under.a * (1.0 - a)) / out_a : vec3(0.0);
    return vec4(c, out_a);
}

vec4 bubble(vec2 q, float seed, float time, float strength, float aa) {
    float r = length(q);
    float inside = cover(r - 1.0, aa);
    float z = sqrt(saturate(1.0 - r * r));
    float t = 380.0 + 220.0 * fbm(1.3 * q + 17.0 * seed + vec2(0.2 * time, 0.0), 3);
    vec3 refl = saturate((thin_film(t, z) - 0.5) * 1.6 + 0.5);
    vec3 color = look.x > 0.5 ? mix(CREAM, c_loop.rgb, 0.55 + 0.25 * (1.0 - z)) : mix(SOAP, refl, 0.75);
    float alpha = (0.08 + 0.75 * pow(1.0 - z, 1.8)) * strength +
                  0.3 * strength * cover(abs(r - 0.93) - max(0.04, aa), aa);
    return vec4(color, alpha * inside);
}

float star_sd(vec2 q, float radius, float e) {
    vec2 a = abs(q) / radius;
    return (pow(a.x, e) + pow(a.y, e) - 1.0) * radius * 0.5;
}

float glyph_sd(vec2 q, float glyph) {
    if (glyph == 1.0)
        return min(seg_dist(q, vec2(0.0, 0.42), vec2(0.0, -0.08)) - 0.09, length(q - vec2(0.0, -0.36)) - 0.1);
    if (glyph == 2.0) {
        vec2 c = q - vec2(0.0, 0.18);
        float a = atan(c.y, c.x);
        float arc = (a > -PI / 2.0 && a < 2.7) ? abs(length(c) - 0.22) : min(length(c - 0.22 * vec2(cos(-PI / 2.0), sin(-PI / 2.0))), length(c - 0.22 * vec2(cos(2.7), sin(2.7))));
        float stem = seg_dist(q, vec2(0.0, -0.04), vec2(0.0, -0.1));
        return min(min(arc, stem) - 0.075, length(q - vec2(0.0, -0.38)) - 0.095);
    }
    if (glyph == 3.0) return heart_sd((q - vec2(0.0, 0.05)) / 0.5) * 0.5;
    if (glyph == 4.0)
        return min(seg_dist(q, vec2(-0.36, 0.02), vec2(-0.1, -0.26)), seg_dist(q, vec2(-0.1, -0.26), vec2(0.38, 0.3))) - 0.085;
    if (glyph == 5.0) {
        float m = atan(q.y, q.x);
        // |cos|, so the five points stand evenly round the star with no seam.
        float r = mix(0.22, 0.5, pow(abs(cos(2.5 * m)), 3.0));
        return (length(q) - r) * 0.8;
    }
    if (glyph == 6.0)
        return min(seg_dist(q, vec2(-0.34, 0.0), vec2(0.34, 0.0)), seg_dist(q, vec2(0.0, -0.34), vec2(0.0, 0.34))) - 0.09;
    if (glyph == 7.0)
        return min(length(q) - 0.1, min(length(q - vec2(0.32, 0.0)) - 0.1, length(q + vec2(0.32, 0.0)) - 0.1));
    return 1e3;
}

float note_sd(vec2 q, bool two) {
    float c = cos(-0.35), s = sin(-0.35);
    q = vec2(c * q.x - s * q.y, s * q.x + c * q.y);
    if (!two) {
        float head = ellipse_sd(q - vec2(-0.16, -0.50), vec2(0.31, 0.22));
        float stem = seg_dist(q, vec2(0.12, -0.44), vec2(0.12, 0.78)) - 0.08;
        float flag = min(seg_dist(q, vec2(0.12, 0.78), vec2(0.44, 0.48)), seg_dist(q, vec2(0.44, 0.48), vec2(0.40, 0.16))) - 0.075;
        return min(head, min(stem, flag));
    }
    float h1 = ellipse_sd(q - vec2(-0.42, -0.52), vec2(0.27, 0.19));
    float h2 = ellipse_sd(q - vec2(0.38, -0.36), vec2(0.27, 0.19));
    float s1 = seg_dist(q, vec2(-0.18, -0.5), vec2(-0.18, 0.56)) - 0.075;
    float s2 = seg_dist(q, vec2(0.62, -0.34), vec2(0.62, 0.72)) - 0.075;
    float beam = seg_dist(q, vec2(-0.18, 0.56), vec2(0.62, 0.72)) - 0.12;
    return min(min(h1, h2), min(min(s1, s2), beam));
}

float z_sd(vec2 q, float w) {
    return min(seg_dist(q, vec2(-0.42, 0.40) * w, vec2(0.40, 0.40) * w),
           min(seg_dist(q, vec2(0.40, 0.40) * w, vec2(-0.40, -0.40) * w), seg_dist(q, vec2(-0.40, -0.40) * w, vec2(0.44, -0.40) * w)));
}

// A bold cream letter z edged in ink, swaying.
vec4 bold_z(vec2 q, float age, float seed, float k, vec3 ink, float aa, float px) {
    float a = 0.18 * sin(2.4 * age + 6.0 * seed);
    q = vec2(cos(a) * q.x - sin(a) * q.y, sin(a) * q.x + cos(a) * q.y);
    float d = z_sd(q, 1.0);
    float body = max(0.13, 1.2 * px);
    float rim = body + max(0.09, 1.3 * px);
    float fade = smoothstep(0.0, 0.08, k) * (1.0 - smoothstep(0.8, 1.0, k));
    vec4 c = vec4(ink, cover(d - rim, aa));
    c = over(c, CREAM, cover(d - body, aa));
    c.a *= fade;
    return c;
}

void particle_fragment() {
    vec2 q = f_q;
    float kind = s_info.x, k = s_info.y, age = s_info.z, seed = s_info.w;
    float glyph = v_extra.x;
    float aa = 1.5 / max(v_extra.y, 0.5);
    float px = 1.0 / max(v_extra.y, 0.5);
    float r = length(q);
    vec4 c = vec4(0.0);
    bool mineral = look.x > 0.5, furry = fur.x > 0.5, fruity = fruit.x > 0.5, potted = plant.x > 0.5;
    bool other = mineral || furry || fruity || potted;
    bool note = kind == 2.0 && glyph > 7.5 && glyph < 9.5;
    if (furry && (kind == 1.0 || kind == 2.0 || kind == 5.0 || kind == 6.0 || (kind == 8.0 && glyph < 9.5))) {
        vec3 ink = mix(c_freckle.rgb, INK, 0.35);
        float fade = 1.0 - smoothstep(0.8, 1.0, k);
        if (kind == 1.0) {
            c = bold_z(q, age, seed, k, ink, aa, px);
        } else if (kind == 2.0) {
            vec3 gold = vec3(1.0, 0.62, 0.16) * 0.8;
            c = vec4(mix(gold, CREAM, smoothstep(0.55, 0.05, r)), cover(star_sd(q, 0.95, 0.6), aa) * fade);
        } else if (kind == 8.0) {
            float spin = (1.5 + 2.5 * seed) * (seed > 0.5 ? 1.0 : -1.0) * age;
            vec2 t = vec2(cos(spin) * q.x - sin(spin) * q.y, sin(spin) * q.x + cos(spin) * q.y);
            // Three lobes with their edges broken into hairs, and a wisp
            // tapering off the first lobe.
            float broken = 1.0 - 0.35 * (0.5 + 0.5 * sin(9.0 * atan(t.y, t.x) + 20.0 * seed));
            float d = 1e3;
            for (int i = 0; i < 3; ++i) {
                float a = 11.0 * seed + 2.2 * float(i);
                float rad = (0.36 - 0.06 * float(i)) * broken;
                d = min(d, length(t - vec2(0.2 * cos(a), 0.16 * sin(a))) - rad);
            }
            float wa = 11.0 * seed;
            vec2 root = vec2(0.2 * cos(wa), 0.16 * sin(wa));
            vec2 tip = root + 0.78 * vec2(cos(wa), sin(wa));
            vec2 wd = tip - root;
            float wt = saturate(dot(t - root, wd) / dot(wd, wd));
            d = min(d, length(t - root - wd * wt) - mix(0.12, 0.015, wt));
            vec3 col = (seed > 0.7 ? c_lining.rgb : c_body.rgb) * (0.7 + 0.4 * smoothstep(-0.7, 0.6, q.y));
            if (is_dark()) col *= 0.9;
            c = vec4(col, cover(d, aa) * 0.95 * smoothstep(0.0, 0.05, k) * (1.0 - smoothstep(0.55, 1.0, k)));
        } else {
            float edge = max(0.07, 1.4 * px);
            vec4 b = vec4(ink, cover(r - 1.0, aa));
            b = over(b, CREAM, cover(r - 1.0 + edge, aa));
            b = over(b, vec3(1.0), cover(length(q - vec2(-0.42, 0.42)) - 0.12, aa) * b.a);
            if (kind == 6.0) b = over(b, ink, cover(glyph_sd(q, glyph), aa) * b.a);
            b.a *= 0.96 * fade * smoothstep(0.0, 0.12, age);
            c = b;
        }
    } else if (potted && (kind == 1.0 || kind == 2.0 || kind == 3.0 || (kind == 8.0 && glyph > 10.5))) {
        vec3 ink = mix(agate.rgb, INK, 0.55);
        if (kind == 1.0) {
            c = bold_z(q, age, seed, k, ink, aa, px);
        } else if (kind == 2.0) {
            vec3 col = mix(mix(pollen.rgb, CREAM, 0.3), CREAM, smoothstep(0.05, 0.55, r));
            c = vec4(col, cover(star_sd(q, 0.95, 0.6), aa) * (1.0 - smoothstep(0.8, 1.0, k)));
        } else if (kind == 3.0) {
            float rr = length(q * vec2(1.0, 0.9));
            float z = sqrt(saturate(1.0 - rr * rr));
            vec3 col = mix(water.rgb * 0.45, mix(water.rgb, CREAM, 0.12), smoothstep(0.1, 0.8, z)) *
                       (0.85 + 0.25 * smoothstep(-0.8, 0.6, -q.y));
            float hl = cover(length(q - vec2(-0.3, 0.34)) - 0.24, aa) * 0.95;
            col = mix(col, vec3(1.0), hl);
            c = vec4(col, cover(rr - 1.0, aa) * max(mix(0.95, 0.7, z), hl) * (1.0 - smoothstep(0.7, 1.0, k)));
        } else if (glyph < 11.5) {
            // Soft motes, bright gold at their hearts; round them a deeper
            // gold on a light desktop so they read against it.
            float a = 0.0, hearts = 0.0;
            for (int i = 0; i < 8; ++i) {
                float ang = 37.0 * seed + 2.4 * float(i);
                float dist = 0.08 + 0.62 * fract(13.0 * seed + 0.37 * float(i));
                float rad = 0.08 + 0.12 * fract(7.0 * seed + 0.61 * float(i));
                float e = length(q - dist * vec2(cos(ang), sin(ang))) / rad;
                a = max(a, 1.0 - smoothstep(max(1.0 - aa / rad, 0.35), 1.0, e));
                hearts = max(hearts, 1.0 - smoothstep(0.15, 0.6, e));
            }
            vec3 round_c = is_dark() ? pollen.rgb : pollen.rgb * vec3(0.92, 0.62, 0.16);
            vec3 col = mix(round_c, min(pollen.rgb * 1.15 + vec3(0.05, 0.04, 0.0), vec3(1.0)), hearts);
            c = vec4(col, a * smoothstep(0.0, 0.06, k) * (1.0 - smoothstep(0.45, 1.0, k)));
        } else if (glyph < 12.5) {
            float d = 1e3;
            for (int i = 0; i < 3; ++i) {
                float a = 19.0 * seed + 2.1 * float(i);
                d = min(d, length(q - vec2(0.2 * cos(a), 0.15 * sin(a))) - (0.5 - 0.08 * float(i)));
            }
            vec3 col = crumb.rgb * (0.8 + 0.3 * smoothstep(-0.6, 0.6, q.y)) * (0.9 + 0.2 * value_noise(4.0 * q + 9.0 * seed));
            // On the dark desktop a lighter rim keeps the crumb off the night.
            if (is_dark()) col = mix(col, min(2.0 * crumb.rgb + 0.03, vec3(1.0)), cover(-d - 0.1, aa));
            c = vec4(col, cover(d, aa) * (1.0 - smoothstep(0.75, 1.0, k)));
        } else if (glyph < 13.5) {
            float sw = 0.25 * sin(3.0 * age + 6.0 * seed);
            vec2 t = vec2(cos(sw) * q.x - sin(sw) * q.y, sin(sw) * q.x + cos(sw) * q.y);
            float d = seg_dist(t, vec2(0.0, 0.2), vec2(0.0, -0.55));
            for (int i = 0; i < 7; ++i) {
                float a = mix(0.35, PI - 0.35, float(i) / 6.0);
                d = min(d, seg_dist(t, vec2(0.0, 0.2), vec2(0.0, 0.2) + 0.62 * vec2(cos(a), sin(a))));
            }
            float line = cover(d - max(0.035, 0.8 * px), aa);
            float head = cover(ellipse_sd(t - vec2(0.0, -0.68), vec2(0.07, 0.14)), aa);
            vec3 col = mix(vec3(0.55, 0.48, 0.38), CREAM, smoothstep(-0.6, 0.2, t.y)) * (is_dark() ? 1.0 : 0.88);
            c = vec4(col, max(line, head) * smoothstep(0.0, 0.05, k) * (1.0 - smoothstep(0.7, 1.0, k)));
        } else {
            float spin = (2.0 + 2.0 * seed) * age;
            vec2 t = vec2(cos(spin) * q.x - sin(spin) * q.y, sin(spin) * q.x + cos(spin) * q.y);
            float flip = 0.45 + 0.55 * abs(cos(3.2 * age + 5.0 * seed));
            float d = ellipse_sd(t, vec2(0.42 * flip, 0.8));
            vec3 col = mix(mix(bowl.rgb, heart.rgb, 0.4) * 0.85, bowl.rgb, smoothstep(-0.7, 0.3, t.y)) * mix(0.82, 1.0, flip);
            col = mix(col, bowl.rgb * 0.7, (is_dark() ? 0.1 : 0.45) * step(-0.12, d));
            c = vec4(col, cover(d, aa) * smoothstep(0.0, 0.05, k) * (1.0 - smoothstep(0.6, 1.0, k)));
        }
    } else if (fruity && (note || kind == 1.0 || kind == 3.0)) {
        vec3 ink = mix(c_loop.rgb, INK, 0.45);
        if (note) {
            float sw = 0.15 * sin(4.0 * age + 6.0 * seed);
            vec2 t = vec2(cos(sw) * q.x - sin(sw) * q.y, sin(sw) * q.x + cos(sw) * q.y);
            float d = note_sd(t, glyph > 8.5);
            vec4 n = vec4(CREAM, cover(d - max(0.1, 1.4 * px), aa));
            n = over(n, ink, cover(d, aa));
            n.a *= smoothstep(0.0, 0.08, k) * (1.0 - smoothstep(0.65, 1.0, k));
            c = n;
        } else if (kind == 1.0) {
            c = bold_z(q, age, seed, k, ink, aa, px);
        } else {
            vec3 cc = c_cheek.rgb;
            float l = dot(cc, vec3(0.3, 0.59, 0.11));
            cc = max(vec3(0.0), l + 2.2 * (cc - l)) * 0.8;
            float rr = length(q * vec2(1.0, 0.92));
            float z = sqrt(saturate(1.0 - rr * rr));
            vec3 col = cc * (0.55 + 0.45 * z) * (0.8 + 0.3 * smoothstep(-0.8, 0.6, -q.y));
            float hl = cover(length(q - vec2(-0.32, 0.36)) - 0.24, aa) * 0.9;
            col = mix(col, vec3(1.0), hl);
            c = vec4(col, cover(rr - 1.0, aa) * max(mix(0.95, 0.6, z), hl) * (1.0 - smoothstep(0.7, 1.0, k)));
        }
    } else if (kind == 0.0 && other) {
        float sd = heart_sd((q - vec2(0.0, 0.08)) / 0.78) * 0.78;
        vec3 col = mix(c_cheek.rgb, CREAM, 0.15 + 0.35 * smoothstep(-0.3, 0.5, q.y - 0.3 * q.x));
        col = mix(col, c_cheek.rgb * 0.7, 0.6 * step(-0.09, sd));
        c = vec4(col, cover(sd, aa) * 0.92 * smoothstep(0.0, 0.1, k) * (1.0 - smoothstep(0.7, 1.0, k)));
    } else if (kind == 3.0 && mineral) {
        float d = (abs(q.x) + abs(q.y) - 0.8) * 0.7071;
        vec3 col = mix(c_loop.rgb, CREAM, 0.5 * smoothstep(0.2, -0.4, q.x + q.y));
        c = vec4(col, cover(d, aa) * (1.0 - smoothstep(0.6, 1.0, k)));
    } else if (note) {
        float d = note_sd(q, glyph > 8.5);
        c = vec4(c_freckle.rgb * 0.8, cover(d, aa) * smoothstep(0.0, 0.08, k) * (1.0 - smoothstep(0.65, 1.0, k)));
    } else if (kind == 0.0 || kind == 1.0 || kind == 5.0 || kind == 6.0) {
        // The film swirls with the bubble's own age, not the clock: a frame
        // that comes back with its bubble draws the same picture.
        c = bubble(q, seed, age + 10.0 * seed, kind == 0.0 ? 1.45 : 1.0, aa);
        c.a *= 1.0 - smoothstep(0.85, 1.0, k);
        float body_a = c.a;
        if (kind == 0.0)
            c = over(c, mix(CREAM, c_cheek.rgb, 0.55), 0.95 * cover(heart_sd((q - vec2(-0.38, 0.40)) / 0.26) * 0.26, aa) * body_a);
        else
            c = over(c, CREAM, 0.9 * cover(length((q - vec2(-0.38, 0.40)) * vec2(1.0, 1.25)) - 0.2, aa) * body_a);
        c = over(c, CREAM, 0.8 * cover(length(q - vec2(0.38, -0.40)) - 0.07, aa) * body_a);
        vec3 letter = mineral ? c_lining.rgb * 0.5 : c_freckle.rgb * 0.8;
        if (kind == 1.0) {
            float d = min(seg_dist(q, vec2(-0.32, 0.30), vec2(0.30, 0.30)),
                      min(seg_dist(q, vec2(0.30, 0.30), vec2(-0.30, -0.30)),
                          seg_dist(q, vec2(-0.30, -0.30), vec2(0.32, -0.30))));
            c = over(c, letter, 0.92 * cover(d - max(0.085, 0.75 * px), aa));
        }
        if (kind == 6.0) c = over(c, letter, 0.9 * cover(glyph_sd(q, glyph), aa));
    } else if (kind == 2.0) {
        vec3 col = mineral ? mix(c_loop.rgb, CREAM, smoothstep(0.55, 0.0, r)) : CREAM;
        c = vec4(col, cover(star_sd(q, 0.95, 0.6), aa));
    } else if (kind == 3.0) {
        float z = sqrt(saturate(1.0 - r * r));
        vec3 col = mix(SOAP, thin_film(420.0 + 120.0 * seed, z), 0.5) * (0.75 + 0.25 * z);
        c = vec4(col, 0.75 * cover(r - 1.0, aa) * (1.0 - smoothstep(0.7, 1.0, k)));
        c = over(c, vec3(1.0), 0.9 * cover(length(q - vec2(-0.3, 0.35)) - 0.28, aa) * c.a);
    } else if (kind == 4.0) {
        float radius = mix(0.15, 1.0, sqrt(k));
        c = vec4(vec3(1.0), 0.6 * (1.0 - k) * cover(abs(r - radius) - max(0.06, aa), aa));
    } else if (kind == 7.0) {
        float z = sqrt(saturate(1.0 - r * r));
        float lit = 0.62 + 0.38 * saturate((dot(vec3(q, z), key_dir.xyz) + 0.45) / 1.45);
        vec3 col = mix(vec3(0.905, 0.930, 1.0) * lit, thin_film(400.0 + 150.0 * seed, z), 0.35 * pow(1.0 - z, 3.0));
        c = vec4(col, cover(r - 1.0, aa));
    } else if (kind == 9.0) {
        float a = exp(-3.2 * r * r) * smoothstep(1.25, 0.9, r) * k * (is_dark() ? 0.5 : 0.38);
        c = vec4(tonemap(mix(c_lining.rgb, c_loop.rgb, 0.6)), a);
    } else {
        float density = 0.0;
        vec2 qq = q * vec2(0.85, 1.15);
        for (int i = 0; i < 3; ++i) {
            float ang = 2.0 * PI * seed + 2.1 * float(i);
            vec2 o = vec2(0.32 * cos(ang), 0.18 * sin(ang) - 0.05);
            density = max(density, cover(length(qq - o) - (0.62 - 0.08 * float(i)), 0.3));
        }
        float grain = value_noise(6.0 * q + 13.0 * seed);
        vec3 col = dust.rgb * (0.7 + 0.3 * smoothstep(-0.8, 0.7, q.y - 0.3 * q.x));
        if (!is_dark()) col *= 0.95;
        float a = density * (is_dark() ? 0.5 : 0.58) * (1.0 - 0.45 * k) * (0.75 + 0.25 * grain) *
                  smoothstep(0.0, 0.06, k) * (1.0 - smoothstep(0.35, 1.0, k));
        c = vec4(col, a);
    }
    if (c.a <= 0.0) discard;
    frag_out = vec4(tonemap(c.rgb) * c.a, c.a);
}

// The resolved colour encoded for the window: straight sRGB with a dither,
// premultiplied again.
vec4 encoded_pixel(vec4 c) {
    vec3 rgb = max(c.rgb, vec3(0.0));
    float a = max(saturate(c.a), saturate(max(rgb.r, max(rgb.g, rgb.b))));
    if (a <= 1.0 / 1024.0) return vec4(0.0);
    vec3 straight = saturate(rgb / a);
    vec3 encoded = linear_to_srgb(straight) + (hash12(gl_FragCoord.xy) - 0.5) / 255.0;
    if (a < 254.0 / 255.0)
        a = clamp(a + (hash12(gl_FragCoord.xy + vec2(17.31, 5.17)) - 0.5) / 255.0, 1.0 / 1024.0, 1.0);
    return vec4(saturate(encoded) * a, a);
}

void composite_fragment() {
    frag_out = encoded_pixel(texelFetch(resolve_tex, ivec2(gl_FragCoord.xy), 0));
}

// A smaller main pass stretched over the target, filtered linearly.
void stretch_fragment() {
    frag_out = encoded_pixel(texture(resolve_tex, f_q));
}
#endif
