// The fruity kind: a waxy rind with stripes, net, speckles and pores, vine
// limbs, a stem and brows, a leaf lit through, glossy glasses with mirror
// lenses, and a juice box.
#ifdef FRAGMENT_STAGE
vec3 satin(vec3 N, float gloss) {
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nh = saturate(dot(N, normalize(L + V)));
    float lit = saturate(dot(N, L) + 0.1);
    float spot = smoothstep(0.2, 0.9, ggx_shape(nh, 0.2)) * 0.24;
    if (!rich()) return key_col.rgb * spot * lit * gloss;
    float bloom = ggx_shape(nh, 0.42) * 0.10;
    float back = smoothstep(0.3, 0.8, ggx_shape(saturate(dot(N, normalize(Lb + V))), 0.16)) *
                 saturate(dot(N, Lb) + 0.2) * 0.12;
    return (key_col.rgb * (bloom + spot) * lit + back_col.rgb * back) * gloss;
}

float dark_rind(vec3 rind) { return 1.0 - smoothstep(0.2, 0.32, luma(rind)); }

// The surface point in pixels, z toward the viewer, for bump slopes.
vec3 pixel_point() { return vec3(gl_FragCoord.x, gl_FragCoord.y, -v_depth_m * viewport.w * viewport.z); }
float metres_per_pixel() { return 1.0 / max(viewport.w * viewport.z, 1e-3); }

// The normal tilted by the screen-space slope of a height h (pixels) over the
// surface point P (pixels), as a surface gradient. Every pixel of a 2x2 quad
// must reach this call for the derivatives to hold.
vec3 bumped(vec3 N, vec3 P, float h) {
    vec3 dpx = dFdx(P), dpy = dFdy(P);
    float dhx = dFdx(h), dhy = dFdy(h);
    vec3 r1 = cross(dpy, N), r2 = cross(N, dpx);
    float det = dot(dpx, r1);
    vec3 grad = sign(det) * (dhx * r1 + dhy * r2);
    return normalize(abs(det) * N - grad);
}

const float RIB_N = 10.0;
const float RIB_SEAM = 1.5707963;
const float RIB_CENTER_Y = 0.420;
const float RIB_HALF_HEIGHT = 0.300;

// Where a point lies between the melon's grooves: x is 0 on a groove and 0.5
// on a crest; y fades the ribs toward the stem and the blossom end.
vec2 rib_at(vec3 rp) {
    float a = atan(-rp.z, rp.x) - RIB_SEAM;
    float t = a * RIB_N / (2.0 * PI) + 0.5;
    float along = abs(t - floor(t + 0.5));
    float zn = clamp((rp.y - RIB_CENTER_Y) / RIB_HALF_HEIGHT, -1.0, 1.0);
    return vec2(along, pow(saturate(1.0 - zn * zn), 0.6));
}

float saturation_of(vec3 c) {
    float hi = max(c.r, max(c.g, c.b)), lo = min(c.r, min(c.g, c.b));
    return (hi - lo) / max(hi, 1e-3);
}

// The grooves and crests of a plain rind, and the fine line along each crest.
vec3 ribbed_rind(vec3 albedo, vec3 body, float ribbed, float face, vec2 rib, float rib_w) {
    vec3 rp = v_rest_pos;
    float around = length(vec2(rp.x / 0.26, (rp.y - 0.50) / 0.24));
    float front = saturate((rp.z - 0.05) / 0.15);
    float near_face = front * (1.0 - smoothstep(0.62, 0.92, around));
    float show = ribbed * rib.y * (1.0 - smoothstep(0.0, 0.7, face)) * (1.0 - 0.6 * near_face);
    float along = rib.x;
    float seam = exp(-pow(along / 0.17, 2.0)) * show;
    float crest = smoothstep(0.18, 0.5, along) * show;
    float line = exp(-pow((0.5 - along) / 0.03, 2.0)) * saturate(1.5 - 25.0 * rib_w) * show;
    vec3 rel = body / max(max(body.r, max(body.g, body.b)), 1e-4);
    rel.r = min(rel.r, 0.94 * rel.g);
    vec3 tone = mix(vec3(1.0), pow(rel, vec3(1.5)), 0.55);
    vec3 deep = tone * 0.80 * luma(body) / max(luma(body * tone), 1e-4);
    vec3 pale = mix(body, CREAM, 0.18) * 1.03 / max(body, vec3(1e-3));
    albedo *= mix(vec3(1.0), deep, seam) * mix(vec3(1.0), pale, crest);
    float vivid = smoothstep(0.6, 0.9, saturation_of(body));
    vec3 line_c = mix(CREAM, mix(body, CREAM, 0.55), vivid);
    return mix(albedo, line_c, 0.2 * (1.0 - 0.5 * vivid) * line);
}

bool fruit_part(float value, float part) { return abs(value - part) < 0.06; }

void rind_fragment() {
    vec3 N = face_normal();
    vec2 mc = mouth_coords();
    float mouth_w = length(fwidth(mc));
    vec2 uv_dx = dFdx(v_uv0), uv_dy = dFdy(v_uv0);
    float kind = draw_material().x;
    vec4 m = atlas(kind == 1.0 || kind == 2.0 || kind == 8.0, uv_dx, uv_dy);
    vec4 mw = fwidth(m);
    vec3 P = pixel_point();
    vec2 rib = rib_at(v_rest_pos);
    float rib_w = fwidth(rib.x);
    vec3 q = 420.0 * v_rest_pos;
    float fine = rich() ? saturate(1.4 - 1.6 * length(fwidth(q.xy))) : 0.0;
    float d = geode_distance(v_rest_pos);
    Pal p = palette_at(d);
    vec3 leaf_c = recoloured(agate.rgb, old_agate.rgb, d);
    vec3 frame_c = recoloured(bowl.rgb, old_bowl.rgb, d);
    Jelly s = jelly_default(p.body, N, p);
    s.ao = mix(1.0, v_color.r, 0.6);
    s.thickness = 0.0; s.trans = 0.0; s.sheen = 0.0; s.clearcoat = 0.0; s.rough = 0.6; s.spec = 0.35;
    float gloss = 0.0, coat = 0.0, warm = 0.0, through = 0.0, stripe = 0.0;
    vec3 warm_c = vec3(0.0);
    float nv = saturate(N.z);
    if (kind == 0.0) {
        float face = v_color.a;
        float contrast = smoothstep(0.88, 0.6, luma(p.freckle) / max(luma(p.body), 1e-3));
        float edge = mix(0.45, clamp(1.2 * mw.r, 0.14, 0.35), contrast);
        stripe = smoothstep(0.5 - edge, 0.5 + edge, m.r) * mix(0.2, 1.0, contrast);
        float mottle = contrast > 0.0 ? value_noise(38.0 * v_rest_pos.xy + 21.0 * v_rest_pos.z) : 0.5;
        s.albedo = mix(s.albedo, p.freckle * mix(0.92, 1.08, mottle), stripe);
        float has_net = smoothstep(0.02, 0.12, distance(p.lining, p.body));
        float net = smoothstep(0.2, 0.8, m.b) * has_net;
        s.albedo = mix(s.albedo, p.lining, net);
        s.albedo = mix(s.albedo, mix(p.body, p.lining, 0.3), 0.5 * face * has_net * (1.0 - net));
        float ribbed = (1.0 - contrast) * (1.0 - has_net);
        if (ribbed > 0.0) s.albedo = ribbed_rind(s.albedo, p.body, ribbed, face, rib, rib_w);
        float ridge = 0.0022 * has_net * saturate(1.6 - 27.0 * mw.b);
        N = bumped(N, P, m.b * ridge / metres_per_pixel());
        s.N = N; s.Nd = N;
        s.albedo *= mix(1.0, mix(0.9, 1.0, m.b), has_net);
        float spk = smoothstep(0.35, 0.75, m.a) * (1.0 - face);
        s.albedo = mix(s.albedo, speckle.rgb, speckle.w * spk * mix(0.6, 1.0, fine));
        if (fine > 0.0) {
            float pore = smoothstep(0.78, 0.92, value_noise(0.6 * q.xy + 0.37 * q.z));
            s.albedo *= 1.0 - 0.07 * pore * fine * (1.0 - 0.7 * face);
        }
        s.albedo *= mix(0.92, 1.02, smoothstep(0.25, 0.75, v_color.g));
        float grow = 1.0 - 0.75 * fx.x;
        float blush = smoothstep(grow - 0.22, grow + 0.12, m.g) * min(3.0 * fx.x, 1.0);
        s.albedo = mix(s.albedo, p.cheek, 0.85 * blush);
        s.ao = mix(1.0, v_color.r, 0.7); s.rough = 0.5; s.spec = 0.5;
        gloss = 1.0 - 0.45 * net; coat = 0.10; warm = 1.0;
        warm_c = min(mix(p.body, p.cheek, 0.25) * 1.35 + 0.02, vec3(1.0));
    } else if (kind == 1.0) {
        float sole = smoothstep(0.35, 0.65, m.b);
        s.albedo = mix(p.feet, min(1.35 * p.feet + 0.03, vec3(1.0)), sole);
        s.albedo *= mix(0.72, 1.0, smoothstep(0.05, 0.6, nv));
        s.rough = 0.6; s.spec = 0.4; gloss = 0.45; warm = 0.4;
        warm_c = min(1.4 * p.feet + 0.02, vec3(1.0));
    } else if (kind == 2.0) {
        bool brow = fruit_part(v_color.b, 0.875);
        vec2 f = vec2(900.0 * v_uv0.x, 60.0 * v_uv0.y);
        float fibre = (value_noise(f) - 0.5) * saturate(1.5 - 1.2 * length(fwidth(f)));
        s.albedo = p.loop_c * (brow ? 0.82 : 1.0 + 0.16 * fibre);
        if (brow) s.albedo = mix(s.albedo, CREAM * 0.82, dark_rind(p.body));
        else s.albedo = mix(s.albedo, mix(p.loop_c, p.feet, 0.35) * 0.85, 0.5 * (1.0 - smoothstep(0.0, 0.35, v_color.a)));
        s.ao = mix(1.0, v_color.r, 0.5); s.rough = 0.7; s.spec = 0.3; gloss = brow ? 0.35 : 0.2;
    } else if (kind == 8.0) {
        float vein = smoothstep(0.3, 0.7, m.r);
        s.albedo = mix(leaf_c, 0.7 * leaf_c, vein);
        s.ao = mix(1.0, v_color.r, 0.4); s.rough = 0.45; s.spec = 0.45; gloss = 0.7;
        through = 1.0 - 0.5 * vein;
    } else if (kind == 9.0) {
        float temple = smoothstep(0.75, 0.95, v_color.b);
        s.albedo = frame_c * mix(1.0, 0.85, temple);
        s.ao = 1.0; s.clearcoat = 1.0; s.rough = 0.3; s.spec = 1.0;
    } else {
        s.albedo = mix(juice.rgb, juice_label.rgb, smoothstep(0.4, 0.6, v_color.b));
        s.albedo = mix(s.albedo, straw.rgb, smoothstep(0.4, 0.6, v_color.g)) * (0.88 + 0.12 * v_color.r);
        s.ao = 1.0; s.rough = 0.5; s.spec = 0.5; gloss = 0.6;
    }
    s.sss = s.albedo * vec3(1.12, 1.05, 0.82);
    s.trans_tint = s.sss;
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mouth_w, p);
        vec3 line = mix(p.loop_c * 0.22 + INK * 0.4, CREAM * 0.86, dark_rind(p.body));
        vec3 ink_c = distance(ink.color, INK) < 1.0 / 12.0 ? line : ink.color;
        s.albedo = mix(s.albedo, ink_c, ink.a);
        gloss *= 1.0 - 0.6 * ink.a;
        warm *= 1.0 - ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nl = dot(N, L);
    vec3 color = s.clearcoat > 0.0 ? shade_jelly(s) : shade_matte(s);
    color += s.albedo * sky.rgb * 0.08 * s.ao;
    if (kind == 0.0) {
        float glint = crystal.x, crest = 0.0;
        if (fx.z >= 0.0) {
            float at = mix(0.5, -0.5, fx.z);
            float sweep = exp(-pow((v_rest_pos.x - at + 0.3 * (v_rest_pos.y - 0.42)) / 0.07, 2.0));
            glint = fx.y * (0.35 + 0.9 * sweep);
            crest = fx.y * sweep;
        }
        color += satin(N, gloss * (1.0 + 1.4 * glint)) * s.ao;
        if (rich() || glint > 0.0)
            color += studio(reflect(-V, N)) * (0.04 + 0.96 * pow(1.0 - nv, 5.0)) * (coat + 0.25 * glint) * gloss * s.ao;
        float lobe = pow(saturate(dot(N, normalize(L + V))), 5.0);
        color += s.albedo * glint * (0.10 + 0.3 * lobe + 0.25 * (1.0 - nv) * (1.0 - nv)) * s.ao;
        color += SHEEN * crest * (0.05 + 0.18 * lobe) * (1.0 - 0.6 * stripe) * s.ao;
        if (is_dark())
            color += mix(p.body, vec3(1.0), 0.6) * pow(1.0 - nv, 3.0) * smoothstep(0.0, 0.12, nv) * dark_rind(p.body) * 0.35 * s.ao;
    } else {
        color += satin(N, gloss) * s.ao;
    }
    if (rich() && warm > 0.0)
        color += warm_c * pow(1.0 - nv, 2.5) * smoothstep(0.0, 0.15, nv) *
                 (0.6 * saturate(nl + 0.4) + 0.5 * saturate(dot(N, Lb) + 0.3) * back_dir.w) * 0.16 * warm * s.ao;
    if (through > 0.0) {
        float back = pow(saturate(dot(V, -normalize(Lb + 0.3 * N))), 2.0) * back_dir.w;
        vec3 lit_green = min(leaf_c * vec3(1.25, 1.45, 0.7) + vec3(0.04, 0.05, 0.0), vec3(1.0));
        color += lit_green * through * (0.10 + 0.35 * back + 0.45 * saturate(-nl));
    }
    frag_out = vec4(tonemap(color), 1.0);
}

void rind_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(3, a), 1.0);
}

void lens_fragment() {
    vec3 N = face_normal();
    vec2 uv = vec2(v_uv0.x, 1.0 - v_uv0.y);
    vec3 R = reflect(-V, N);
    float nv = saturate(N.z);
    float aa = max(fwidth(uv.y), 1e-4);
    float glint = min(fruit.y, 1.0);
    float clear = fruit.z;
    vec3 deep = lens.rgb, sun = lens_sky.rgb;
    const vec3 gold = vec3(1.0, 0.70, 0.22), pink = vec3(0.92, 0.16, 0.36);
    float t = (uv.y - 0.46) + 0.45 * (R.y - 0.18) + 0.15 * R.x * (uv.x - 0.5);
    float above = smoothstep(-0.6 * aa, 0.6 * aa, t);
    float h = saturate(t / 0.5);
    vec3 skyc = mix(mix(sun, gold, 0.55), sun, smoothstep(0.0, 0.22, h));
    skyc = mix(skyc, mix(sun, pink, 0.75), smoothstep(0.18, 0.55, h));
    skyc = mix(skyc, mix(pink, deep, 0.55), smoothstep(0.5, 0.85, h));
    skyc = mix(skyc, 1.4 * deep, smoothstep(0.8, 1.0, h));
    float below = -t;
    vec3 sea = deep * mix(1.25, 0.8, saturate(below / 0.4));
    for (int k = 0; k < 3; ++k) {
        float fk = float(k);
        float y = 0.045 + 0.075 * fk + 0.006 * sin(3.0 * uv.x + 2.0 * R.x + fk);
        float line = 1.0 - smoothstep(0.0, aa + 0.002, abs(below - y) - (0.010 - 0.002 * fk));
        float span = 1.0 - smoothstep(0.16 - 0.04 * fk, 0.2 - 0.04 * fk, abs(uv.x - 0.5 - 0.2 * R.x));
        sea = mix(sea, mix(sun, gold, 0.4), line * span * (0.75 - 0.2 * fk));
    }
    vec3 refl = mix(sea, skyc, above);
    refl = mix(refl, mix(gold, vec3(1.0), 0.35), (1.0 - smoothstep(0.6 * aa, 1.6 * aa + 0.004, abs(t))) * 0.85);
    vec3 color = refl * (0.82 + 0.18 * (1.0 - nv) * (1.0 - nv)) * (0.78 + 0.5 * glint);
    if (is_dark()) color *= 0.86;
    float sb = 0.9 * uv.x + uv.y - 1.18 - 0.35 * R.x;
    float sa = fwidth(sb);
    float bars = (1.0 - smoothstep(0.045, 0.045 + sa, abs(sb))) + (1.0 - smoothstep(0.016, 0.016 + sa, abs(sb - 0.11)));
    float corner = smoothstep(0.25, 0.55, uv.y) * smoothstep(0.92, 0.7, uv.x);
    color = mix(color, vec3(1.0), saturate(bars) * corner * (0.72 + 0.2 * glint));
    vec2 dc = (uv - vec2(0.28, 0.72)) / vec2(0.18, 0.14);
    color += key_col.rgb * smoothstep(0.3, 0.9, ggx_shape(saturate(dot(N, normalize(key_dir.xyz + V))), 0.08)) *
             exp(-dot(dc, dc)) * (0.35 + 0.45 * glint);
    if (fruit.y >= 1.0) {
        float ting = fract(fruit.y);
        vec2 w = vec2(v_uv1.x, 1.0 - v_uv1.y);
        float at = mix(0.196 + 0.08, -0.196 - 0.08, ting);
        float dd = (w.x - at + 1.1 * w.y) * 0.67;
        float fade = sin(PI * ting);
        float blade = 0.8 * exp(-pow(dd / 0.006, 2.0)) + 0.4 * exp(-pow((dd - 0.019) / 0.004, 2.0)) +
                      0.1 * exp(-pow(dd / 0.026, 2.0));
        color += vec3(1.0) * blade * fade * fade;
    }
    if (is_dark()) color += cool_col.rgb * cool_col.w * 0.25 * (1.0 - nv) * (1.0 - nv);
    color = tonemap(color);
    float alpha = 1.0 - 0.65 * clear;
    frag_out = vec4(color * (alpha + 0.35 * (1.0 - alpha)), alpha);
}
#endif
