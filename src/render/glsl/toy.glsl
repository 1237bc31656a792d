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
    vec3 N = face_normal();
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nv = saturate(dot(N, V));
    vec4 tint = draw_data[8];
    float material = draw_data[9].x;
    float seed = draw_data[9].y;
    vec3 local = v_rest_pos;
    vec3 local_n = v_rest_normal;
    Pal p = palette_at(0.0);
    float nh = saturate(dot(N, normalize(L + V)));
    if (material == 4.0) {
        float fres = pow(1.0 - nv, 2.2);
        float wrap = saturate((dot(N, L) + 0.5) / 1.5);
        vec3 glass = SOAP * (0.5 + 0.45 * wrap);
        glass = mix(glass, p.freckle * 0.3 + SOAP * 0.08, 0.6 * smoothstep(0.45, 0.95, fres));
        float alpha = mix(0.22, 0.95, fres);
        vec3 color = glass * alpha + studio(reflect(-V, N)) * (0.1 + 0.6 * fres);
        float glow = smoothstep(0.35, 0.95, dot(N, normalize(vec3(0.45, -0.55, 0.7))));
        color += p.loop_c * glow * 0.35;
        alpha = max(alpha, 0.35 * glow);
        float aa = fwidth(N.x) + fwidth(N.y);
        float big = cover(length(N.xy - vec2(-0.38, 0.44)) - 0.24, aa);
        float pin = cover(length(N.xy - vec2(0.34, -0.36)) - 0.08, aa);
        float h = max(0.95 * big, 0.8 * pin);
        color = mix(color, vec3(1.0), h);
        alpha = max(alpha, h);
        frag_out = vec4(tonemap(color), alpha);
        return;
    }
    if (material == 6.0) {
        float t = 330.0 + 180.0 * fbm(3.0 * local.xy + 11.0 * seed + 0.15 * misc.x, 2);
        float alpha = 0.25 * (0.35 + 0.65 * (1.0 - nv) * (1.0 - nv));
        vec3 color = mix(SOAP, thin_film(t, nv), 0.7) * alpha * 1.2;
        float hl = smoothstep(0.7, 0.85, ggx_shape(nh, 0.18));
        color += 0.6 * hl;
        alpha = max(alpha, 0.6 * hl);
        frag_out = vec4(tonemap(color), alpha);
        return;
    }
    if (material == 20.0) {
        float fluff = value_noise(420.0 * local.xy + 260.0 * local.z);
        float edge = pow(1.0 - nv, 1.6);
        float alpha = (is_dark() ? 0.10 + 0.55 * edge : 0.3 + 0.6 * edge) * (0.7 + 0.5 * fluff);
        if (v_color.g < 0.5) alpha = (is_dark() ? 0.35 : 0.5) * (0.7 + 0.5 * fluff);
        float lit = saturate(0.5 * dot(N, L) + 0.5);
        vec3 white = mix(CREAM, vec3(1.0), 0.5) * (is_dark() ? 0.75 + 0.3 * lit : 0.34 + 0.38 * lit);
        alpha = saturate(alpha);
        frag_out = vec4(tonemap(white) * alpha, alpha);
        return;
    }
    if (material == 5.0) {
        float wrap = saturate((dot(N, L) + 0.6) / 1.6);
        float ramp = mix(wrap, smoothstep(0.1, 0.9, wrap), 0.5);
        float under = smoothstep(0.3, -0.7, local_n.y);
        vec3 base = vec3(0.905, 0.930, 1.0);
        vec3 shade = mix(0.8 * base, p.freckle, 0.22);
        vec3 color = mix(shade, base, ramp) * (1.0 - 0.2 * under) + sky.rgb * sky.w * 0.2 * (N.y / 2.0 + 0.5) +
                     0.25 * smoothstep(0.55, 0.75, ggx_shape(nh, 0.3));
        frag_out = vec4(tonemap(color), 1.0);
        return;
    }
    Jelly s = jelly_default(tint.rgb, N, p);
    s.ao = 1.0; s.thickness = 0.3; s.sheen = 0.0; s.trans = 0.2; s.trans_tint = p.sss; s.sss = p.sss;
    s.rim = p.rim; s.clearcoat = 1.0; s.rough = 0.4; s.spec = 1.0;
    vec3 extra = vec3(0.0);
    if (material >= 7.0) {
        s.trans = 0.0; s.thickness = 0.0; s.clearcoat = 0.0; s.rough = 0.7; s.spec = 0.4;
        float mottle = value_noise(160.0 * local.xy + 90.0 * local.z + 7.0 * seed);
        if (material == 7.0) {
            s.albedo = mix(p.freckle, p.body, 0.25) * 0.78 * (0.9 + 0.2 * mottle) *
                       mix(1.0, 1.12, smoothstep(0.5, 0.9, local_n.y));
            s.clearcoat = 0.15; s.rough = 0.6;
        } else if (material == 8.0) {
            float up = saturate(local.y / 0.02 * 0.5 + 0.5);
            s.albedo = mix(p.lining, p.loop_c, 0.35 * up);
            s.trans = 0.9; s.trans_tint = p.loop_c; s.sss = p.lining; s.thickness = 0.02;
            s.clearcoat = 1.2; s.rough = 0.25; s.spec = 1.0;
            extra = p.loop_c * 0.22 * pow(nv, 1.5);
        } else if (material == 9.0) {
            s.albedo = mix(p.body, p.freckle, 0.45) * (0.88 + 0.22 * mottle);
            float b = abs(dot(local, normalize(vec3(0.82, 0.3, 0.48))) - 0.004);
            s.albedo = mix(s.albedo, CREAM * 0.94, cover(b - 0.0045, fwidth(b) + 1e-5));
            s.clearcoat = 0.35; s.rough = 0.45;
        } else if (material == 10.0) {
            float k = 2.0 * PI / 0.0085;
            float pick = value_noise(60.0 * local.xy + 40.0 * local.z + 2.0);
            vec3 dir = pick < 0.36 ? normalize(vec3(0.9, 0.3, 0.3))
                     : (pick < 0.68 ? normalize(vec3(-0.3, 0.85, 0.42)) : normalize(vec3(0.25, -0.35, 0.9)));
            float phase = pick < 0.36 ? 0.0 : (pick < 0.68 ? 1.3 : 2.1);
            float strand = 0.5 + 0.5 * sin(k * dot(local, dir) + phase);
            strand = mix(strand, 0.5, saturate(length(fwidth(local)) * k * 0.3));
            float groove = smoothstep(0.0, 0.35, strand);
            s.albedo = p.iris_l * mix(0.42, 1.12, strand) * mix(0.75, 1.0, groove);
            s.rough = 0.85; s.spec = 0.2;
            extra = s.albedo * 0.22 * (1.0 - nv) * (1.0 - nv);
        } else if (material == 11.0) {
            float u = v_uv0.x, v = 2.0 * abs(v_uv0.y - 0.5);
            s.albedo = mix(mix(CREAM, p.lining, 0.5), mix(p.iris_l, CREAM, 0.15), smoothstep(0.5, 0.92, u));
            s.albedo = mix(s.albedo, p.freckle, 0.45 * (1.0 - smoothstep(0.008, 0.02, abs(u - 0.7))) * (1.0 - 0.6 * v));
            s.albedo *= mix(mix(0.9, 1.04, 0.5 + 0.5 * sin(2.0 * PI * (46.0 * u - 7.0 * v))), 0.97, saturate(46.0 * fwidth(u)));
            s.albedo *= mix(1.0, 0.86, smoothstep(0.75, 1.0, v));
            s.trans = 0.35; s.trans_tint = s.albedo; s.thickness = 0.01; s.rough = 0.8;
            extra = s.albedo * 0.22 * (1.0 - nv) * (1.0 - nv);
        } else if (material == 13.0) {
            float r = length(local.xz), a = atan(local.z, local.x);
            float rings = 0.5 + 0.5 * sin(2.0 * PI * r / 0.007);
            float spokes = 0.5 + 0.5 * sin(24.0 * a);
            float over_w = step(0.5, fract(r / 0.014 + 0.5 * step(0.5, fract(24.0 * a / (2.0 * PI) + 0.25))));
            float weave = mix(mix(rings, spokes, over_w), 0.5, saturate(length(fwidth(local.xz)) / 0.004));
            s.albedo = vec3(0.69, 0.47, 0.21) * mix(0.78, 1.08, weave) * (0.94 + 0.12 * mottle);
            s.rough = 0.8; s.spec = 0.25;
        } else if (material == 14.0) {
            float aa = fwidth(local.y) + 1e-5;
            s.albedo = mix(tint.rgb, vec3(1.0, 0.905, 0.79), cover(abs(local.y + 0.001) - 0.0055, aa));
            s.albedo = mix(s.albedo, 0.7 * tint.rgb, cover(abs(local.y + 0.001) - 0.0012, aa));
            s.albedo *= mix(1.0, 1.08, smoothstep(0.6, 0.95, local_n.y));
            s.clearcoat = 0.45; s.rough = 0.5;
            if (local.y > 0.0176) { s.albedo = vec3(1.0, 0.10, 0.14); s.clearcoat = 1.0; s.rough = 0.3; s.spec = 0.9; }
        } else if (material == 15.0) {
            vec3 n = normalize(local);
            float lon = atan(n.z, n.x) / (2.0 * PI) + 0.5;
            float gore = floor(6.0 * lon);
            vec3 c = vec3(0.92, 0.91, 0.87);
            if (gore == 0.0) c = vec3(0.80, 0.07, 0.05);
            if (gore == 2.0) c = vec3(0.92, 0.60, 0.06);
            if (gore == 4.0) c = vec3(0.05, 0.27, 0.75);
            float aa = saturate(9.0 * fwidth(lon));
            c *= mix(1.0, 0.86, smoothstep(0.86 - aa, 1.0, 2.0 * abs(fract(6.0 * lon) - 0.5)));
            float cap = step(0.86, abs(n.y));
            c = mix(c, vec3(0.92, 0.91, 0.87), cap);
            float ring = 1.0 - smoothstep(0.004 + aa, 0.012 + aa, abs(abs(n.y) - 0.86));
            s.albedo = c * mix(1.0, 0.82, ring * (1.0 - 0.5 * cap));
            s.clearcoat = 1.1; s.rough = 0.3; s.spec = 0.9;
        } else if (material == 16.0) {
            float grain = value_noise(900.0 * local.xz + 500.0 * local.y) - 0.5;
            s.albedo = p.body * 0.92 * (1.0 + 0.08 * grain) * (0.94 + 0.12 * mottle);
            s.Nd = normalize(N + vec3(0.0, 0.8, 0.4));
            float g = plant.y;
            s.clearcoat = 0.9 * smoothstep(0.4, 0.9, g); s.rough = mix(0.75, 0.3, g); s.spec = mix(0.3, 0.9, g);
            if (length(local.xz) < 0.095 && local_n.y >= 0.3) s.ao = 0.8;
        } else if (material == 17.0) {
            float r = length(local.xz) / 0.055;
            s.albedo = mix(0.45 * water.rgb, 0.8 * water.rgb, smoothstep(0.2, 1.0, r));
            s.clearcoat = 1.4; s.rough = 0.15; s.spec = 1.0;
        } else if (material == 18.0) {
            s.albedo = tint.rgb * mix(1.0, 0.62, (1.0 - v_color.r) / 0.4);
            s.clearcoat = 0.9; s.rough = 0.35; s.spec = 0.9;
        } else if (material == 19.0) {
            float r = length(local);
            s.albedo = mix(vec3(0.22, 0.18, 0.08), mix(CREAM, vec3(1.0), 0.4), smoothstep(0.012, 0.021, r));
            if (!is_dark()) s.albedo *= mix(1.0, 0.56, smoothstep(0.016, 0.028, r));
            s.trans = 0.4; s.trans_tint = s.albedo; s.thickness = 0.01; s.rough = 0.85; s.spec = 0.2;
            extra = s.albedo * 0.22 * (1.0 - nv) * (1.0 - nv);
        } else {
            s.albedo = CREAM * 0.96; s.clearcoat = 0.7; s.rough = 0.35; s.spec = 0.8;
        }
        if (material != 8.0) s.sss = s.albedo;
    } else if (material == 0.0) {
        s.albedo = CREAM * 0.92; s.Nd = normalize(N + vec3(0.0, 0.9, 0.4)); s.trans = 0.25;
        s.trans_tint = mix(p.lining, CREAM, 0.5); s.clearcoat = 1.3; s.rough = 0.3; s.thickness = 0.2;
        if (length(local.xz) < 0.1 && local_n.y >= 0.3) s.ao = 0.82;
    } else if (material == 1.0) {
        s.albedo = p.feet; s.Nd = normalize(N + vec3(0.0, 0.5, 0.3)); s.trans = 0.35;
        s.trans_tint = mix(p.sss, p.feet, 0.5); s.clearcoat = 1.1; s.rough = 0.3;
    } else if (material == 2.0) {
        s.trans = 1.7; s.trans_tint = tint.rgb * 0.85 + 0.05; s.sss = tint.rgb; s.rim = mix(tint.rgb, vec3(1.0), 0.4);
        s.thickness = 0.045 * nv + 0.01; s.clearcoat = 1.35; s.rough = 0.3;
        extra = tint.rgb * 0.18 * nv * nv;
    } else if (material == 3.0) {
        vec3 deep = pow(p.loop_c, vec3(1.6)) * 0.55;
        s.albedo = deep; s.trans_tint = deep; s.trans = 1.2; s.thickness = 0.02; s.clearcoat = 0.6;
    }
    frag_out = vec4(tonemap(shade_jelly(s) + extra), 1.0);
}

void toy_shadow_fragment() {
    float r2 = dot(f_q, f_q);
    float a = r2 < 1.0 ? (1.0 - r2) * (1.0 - r2) : 0.0;
    float core = r2 < 0.25 ? 1.0 - 4.0 * r2 : 0.0;
    a = 1.0 - (1.0 - 0.85 * a) * (1.0 - 0.35 * core);
    a *= draw_data[1].x * (is_dark() ? 0.5 : 0.36);
    if (f_win.y < 0.0 || a <= 0.0) discard;
    frag_out = vec4(SHADOW_C * a, a);
}
#endif
