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

void particle_fragment() {
    vec2 q = f_q;
    float kind = s_info.x, k = s_info.y, age = s_info.z, seed = s_info.w;
    float glyph = v_extra.x;
    float aa = 1.5 / max(v_extra.y, 0.5);
    float r = length(q);
    vec4 c = vec4(0.0);
    bool other = look.x > 0.5 || fur.x > 0.5 || fruit.x > 0.5 || plant.x > 0.5;
    if (kind == 0.0 && other) {
        float sd = heart_sd((q - vec2(0.0, 0.08)) / 0.78) * 0.78;
        vec3 col = mix(c_cheek.rgb, CREAM, 0.15 + 0.35 * smoothstep(-0.3, 0.5, q.y - 0.3 * q.x));
        col = mix(col, c_cheek.rgb * 0.7, 0.6 * (1.0 - smoothstep(-0.09, 0.0, sd + 0.09)) * step(sd, 0.0));
        c = vec4(col, cover(sd, aa) * 0.92 * smoothstep(0.0, 0.1, k) * (1.0 - smoothstep(0.7, 1.0, k)));
    } else if (kind == 0.0 || kind == 1.0 || kind == 5.0 || kind == 6.0) {
        c = bubble(q, seed, misc.x + 10.0 * seed, kind == 0.0 ? 1.45 : 1.0, aa);
        c.a *= 1.0 - smoothstep(0.85, 1.0, k);
        c = over(c, CREAM, 0.9 * cover(length((q - vec2(-0.38, 0.40)) * vec2(1.0, 1.25)) - 0.2, aa) * c.a);
        if (kind == 1.0) {
            float d = min(seg_dist(q, vec2(-0.32, 0.30), vec2(0.30, 0.30)),
                      min(seg_dist(q, vec2(0.30, 0.30), vec2(-0.30, -0.30)),
                          seg_dist(q, vec2(-0.30, -0.30), vec2(0.32, -0.30))));
            c = over(c, c_freckle.rgb * 0.8, 0.92 * cover(d - max(0.085, 0.75 * aa), aa));
        }
    } else if (kind == 2.0) {
        vec3 col = look.x > 0.5 ? mix(c_loop.rgb, CREAM, smoothstep(0.55, 0.0, r)) : CREAM;
        if (fur.x > 0.5) col = mix(vec3(1.0, 0.62, 0.16) * 0.8, CREAM, smoothstep(0.55, 0.05, r));
        c = vec4(col, cover(star_sd(q, 0.95, 0.6), aa));
    } else if (kind == 3.0) {
        float z = sqrt(saturate(1.0 - r * r));
        vec3 col = mix(SOAP, thin_film(420.0 + 120.0 * seed, z), 0.5) * (0.75 + 0.25 * z);
        if (plant.x > 0.5) col = mix(water.rgb * 0.45, water.rgb, smoothstep(0.1, 0.8, z));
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
        vec3 col = dust.rgb;
        if (plant.x > 0.5 && glyph > 10.5 && glyph < 11.5) col = pollen.rgb;
        if (plant.x > 0.5 && glyph > 11.5 && glyph < 12.5) col = crumb.rgb;
        if (fur.x > 0.5 && glyph < 9.5) col = c_body.rgb;
        col *= 0.7 + 0.3 * smoothstep(-0.8, 0.7, q.y - 0.3 * q.x);
        float a = density * (is_dark() ? 0.5 : 0.58) * (1.0 - 0.45 * k) * smoothstep(0.0, 0.06, k) *
                  (1.0 - smoothstep(0.35, 1.0, k));
        c = vec4(col, a);
    }
    if (c.a <= 0.0) discard;
    frag_out = vec4(tonemap(c.rgb) * c.a, c.a);
}

void composite_fragment() {
    vec4 c = texelFetch(resolve_tex, ivec2(gl_FragCoord.xy), 0);
    vec3 rgb = max(c.rgb, vec3(0.0));
    float a = max(saturate(c.a), saturate(max(rgb.r, max(rgb.g, rgb.b))));
    if (a <= 1.0 / 1024.0) { frag_out = vec4(0.0); return; }
    vec3 straight = saturate(rgb / a);
    vec3 encoded = linear_to_srgb(straight) + (hash12(gl_FragCoord.xy) - 0.5) / 255.0;
    if (a < 254.0 / 255.0)
        a = clamp(a + (hash12(gl_FragCoord.xy + vec2(17.31, 5.17)) - 0.5) / 255.0, 1.0 / 1024.0, 1.0);
    frag_out = vec4(saturate(encoded) * a, a);
}
#endif
