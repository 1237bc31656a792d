// The jelly's soap film in its porthole: thin-film bands over a moving
// thickness, clear face on, brighter toward the rim, with a pop. Its flow
// is a loop: every motion turns a whole number of times while the phase
// (film2.w, radians) goes once round, so the film comes back with it.
#ifdef FRAGMENT_STAGE
float film_thickness(vec2 q, float r, float mode, float phase, int octaves) {
    if (mode == 1.0) {
        float bands = sin(7.0 * r + 2.0 * atan(q.y, q.x) - 4.0 * phase);
        return 300.0 + 520.0 * (0.5 + 0.5 * bands) * (0.75 + 0.25 * fbm(1.2 * q, 2));
    }
    if (mode == 3.0) return 200.0 + 250.0 * fbm(1.5 * q + 3.0, octaves);
    if (mode == 4.0) return 130.0 + 30.0 * fbm(2.0 * q, 2);
    // The pools swing to and fro and their warp drifts round small circles,
    // as fast at their fastest as the flow's old steady turn and drift.
    float a = 0.29 * sin(phase);
    vec2 rq = vec2(cos(a) * q.x - sin(a) * q.y, sin(a) * q.x + cos(a) * q.y);
    vec2 drift = vec2(sin(phase), -cos(phase));
    vec2 warp = vec2(fbm(0.55 * rq + 0.1 * drift, 2),
                     fbm(0.55 * rq + vec2(5.2, 1.3) + 0.086 * drift.yx, 2));
    float pools = fbm(0.6 * rq + 0.9 * warp, min(octaves, 3));
    float t = 200.0 + 600.0 * saturate((pools - 0.25) / 0.5) + 100.0 * (0.5 - 0.5 * q.y);
    if (mode == 2.0) { float s = saturate(0.5 - 0.5 * q.y); t += 200.0 * s * s; }
    if (mode == 6.0) t *= 1.0 + 0.22 * pow(0.5 + 0.5 * cos(36.0 * phase), 4.0);
    return t;
}

void film_fragment() {
    float coverage = film.x;
    vec2 q = vec2(2.0 * v_uv0.x - 1.0, 1.0 - 2.0 * v_uv0.y);
    float r = length(q);
    float aa = max(length(fwidth(q)), 1e-4);
    if (coverage <= 0.001) discard;
    int octaves = misc.z > 1.5 ? 5 : (misc.z > 0.5 ? 4 : 2);
    float edge = 1.0 - coverage;
    float grown = smoothstep(edge - aa, edge + 2.0 * aa, r);
    if (grown <= 0.0) discard;
    float pop_line = 0.0;
    if (film.w >= 0.0) {
        vec2 o = vec2(2.0 * film2.x - 1.0, 1.0 - 2.0 * film2.y);
        vec2 dq = q - o;
        float ragged = 0.18 * (value_noise(vec2(3.0 * atan(dq.y, dq.x), 1.7)) - 0.5);
        float reach = film.w / 0.133 * 2.3;
        float d = length(dq) + ragged - reach;
        if (d < 0.0) discard;
        pop_line = cover(d - 1.2 * aa, aa);
    }
    float mode = film.z;
    float phase = film2.w;
    float slope = -2.0 * film.y * 0.035 * (1.0 - min(r, 1.0)) / 0.128 + 0.9 * smoothstep(0.78, 1.0, r);
    vec3 n = normalize(vec3(-slope * q / max(r, 1e-4), 1.0));
    vec3 N = normalize(mat3(normal_mat) * n);
    float nv = saturate(abs(N.z));
    float black = 0.0;
    if (mode == 0.0 || mode == 1.0 || mode == 6.0)
        black = smoothstep(0.52, 0.86, q.y + 0.07 * sin(phase + 2.7 * q.x));
    float t = film_thickness(q, r, mode, phase, octaves);
    vec3 refl = saturate((thin_film(t, nv) - 0.5) * 1.3 + 0.5);
    if (mode == 3.0) refl = mix(refl, vec3(luma(refl)), 0.7);
    float strength = mode == 3.0 ? 0.55 : (mode == 4.0 ? 0.15 : 1.0);
    float grazing = (1.0 - nv) * (1.0 - nv);
    vec3 color;
    float alpha;
    vec3 shine = vec3(0.0);
    if (is_dark()) {
        color = mix(SOAP, refl, 0.5);
        alpha = mix(0.03, 0.2, grazing);
        shine = (mix(vec3(luma(refl)), refl, 0.9) * 0.75 + 0.25) * (0.16 + 0.34 * grazing) * strength;
    } else {
        float l = luma(refl);
        vec3 vivid = saturate((refl - l) * 1.6 + l);
        color = mix(0.72 * vivid, SOAP, 1.0 - 0.85 * strength);
        alpha = mix(0.12, 0.42, grazing) + 0.08 * strength;
    }
    alpha *= mix(1.0, 0.12, black);
    shine *= 1.0 - black;
    if (mode == 4.0) alpha *= 0.5;
    if (mode == 5.0 && film2.z > 0.5) { color = mix(color, flash_col.rgb, 0.75); alpha = max(alpha, 0.5); }
    if (mode == 2.0) {
        float drip = cover(ellipse_sd(q - vec2(0.0, -0.9), vec2(0.12, 0.16)), aa);
        alpha = mix(alpha, 0.45, 0.7 * drip);
    }
    float band = smoothstep(edge + 0.12, edge, r) * (edge >= 0.002 ? 1.0 : 0.0) * grown;
    alpha += 0.25 * band;
    color = mix(color, vec3(1.0), 0.3 * band);
    float lip = cover(abs(r - 0.965) - 0.012, aa) * (is_dark() ? 0.35 : 0.55);
    vec2 qv = vec2(q.x * misc.w, q.y);
    float ang = atan(qv.y, qv.x);
    float span = saturate(ang - 1.85);
    float taper = sin(PI * span);
    float windows = 0.0;
    if (taper > 0.001) windows = cover(abs(length(qv) - 0.80) - 0.045 * taper, 1.5 * aa) * mix(0.5, 1.0, span);
    windows = max(windows, 0.8 * cover(length(qv - vec2(0.50, -0.52)) - 0.05, 1.5 * aa));
    if (mode == 4.0) windows = max(windows, cover(length(qv - vec2(-0.35, 0.35)) - 0.07, 1.5 * aa));
    windows *= (is_dark() ? 0.32 : 0.6) * (mode == 3.0 ? 0.5 : 1.0);
    windows = max(windows, lip);
    color = mix(color, vec3(1.0), pop_line);
    alpha = max(alpha, 0.9 * pop_line);
    float fade = grown * smoothstep(0.0, 0.15, coverage);
    alpha = saturate(alpha) * fade;
    vec3 added = tonemap(shine) * fade + vec3(windows * fade);
    vec3 rgb = tonemap(color) * alpha + added;
    float a_out = saturate(alpha + (is_dark() ? 0.0 : 0.5 * windows * fade));
    frag_out = vec4(rgb, a_out);
}
#endif
