// The potted kind: a fired clay pot with its glaze, band and cracks, crumbly
// soil, clay limbs, a satin stem, waxy leaves, a bud and its petals.
#ifdef FRAGMENT_STAGE
float tri_noise(vec3 p, vec3 n, float scale) {
    vec3 w = pow(abs(n), vec3(4.0));
    w /= max(w.x + w.y + w.z, 1e-6);
    vec3 s = p * scale;
    return w.x * value_noise(s.zy) + w.y * value_noise(s.xz + 17.0) + w.z * value_noise(s.xy + 31.0);
}

float greyness(vec3 c) {
    float hi = max(c.r, max(c.g, c.b)), lo = min(c.r, min(c.g, c.b));
    return 1.0 - (hi - lo) / max(hi, 1e-3);
}

float stone_pot(vec3 pot) { return smoothstep(0.62, 0.8, greyness(pot)) * smoothstep(0.1, 0.22, luma(pot)); }

void plant_fragment() {
    vec3 N = face_normal();
    vec2 mc = mouth_coords();
    float mouth_w = length(fwidth(mc));
    vec2 uv_dx = dFdx(v_uv0), uv_dy = dFdy(v_uv0);
    float kind = draw_material().x;
    bool tiled = kind == 1.0 || kind == 2.0 || kind == 8.0 || kind == 12.0 || kind == 14.0;
    vec4 m = kind == 13.0 ? vec4(0.0) : atlas(tiled, uv_dx, uv_dy);
    vec4 mw = fwidth(m);
    bool full = rich();
    vec3 q = 260.0 * v_rest_pos;
    float fine = full ? saturate(1.4 - 1.4 * length(fwidth(q.xy))) : 0.0;
    float d = geode_distance(v_rest_pos);
    Pal p = palette_at(d);
    vec3 leaf_c = recoloured(agate.rgb, old_agate.rgb, d);
    vec3 petal_c = recoloured(bowl.rgb, old_bowl.rgb, d);
    vec3 heart_c = recoloured(heart.rgb, old_heart.rgb, d);
    float glaze = recolor.y > 0.5 ? mix(heart.w, plant.y, 1.0 - smoothstep(recolor.x - 0.08, recolor.x, d)) : plant.y;
    float sun = fx.y, wet = fx.w;
    Jelly s = jelly_default(p.body, N, p);
    s.ao = mix(1.0, v_color.r, 0.6);
    s.thickness = 0.0; s.trans = 0.0; s.sheen = 0.0; s.clearcoat = 0.0;
    float gloss = 0.0, crisp = 0.0, powder = 0.0, through = 0.0;
    vec3 through_c = vec3(0.0), glow = vec3(0.0);
    float nv = saturate(N.z);
    if (kind == 0.0) {
        float face = v_color.a;
        float rim = v_color.b;
        float glazed = smoothstep(0.3, 0.7, m.r);
        float grain = (tri_noise(v_rest_pos, v_rest_normal, 260.0) - 0.5) * fine;
        float clouds = full ? tri_noise(v_rest_pos, v_rest_normal, 9.0) - 0.5 : 0.0;
        float stone = stone_pot(p.body);
        vec3 clay = p.body * (1.0 + 0.07 * clouds * (1.0 + stone));
        vec3 biscuit = mix(0.86 * p.body, vec3(0.74, 0.58, 0.42), 0.9 * smoothstep(0.6, 0.95, glaze));
        s.albedo = mix(biscuit, clay, glazed);
        float pool = smoothstep(0.25, 0.55, m.r) * (1.0 - smoothstep(0.55, 0.9, m.r));
        s.albedo *= 1.0 - 0.22 * pool * glaze;
        s.albedo *= 1.0 + 0.10 * grain * (1.0 - 0.7 * glazed * glaze) * (1.0 - 0.6 * face);
        if (stone > 0.0) {
            float flecks = smoothstep(0.80, 0.88, tri_noise(v_rest_pos, v_rest_normal, 70.0));
            s.albedo = mix(s.albedo, 0.55 * s.albedo, 0.8 * flecks * stone * (1.0 - 0.7 * face));
            float pale = smoothstep(0.84, 0.92, tri_noise(v_rest_pos + 0.37, v_rest_normal, 119.0));
            s.albedo = mix(s.albedo, mix(s.albedo, CREAM, 0.45), 0.7 * pale * stone * (1.0 - 0.7 * face));
        }
        s.albedo *= mix(0.93, 1.03, smoothstep(0.25, 0.75, v_color.g));
        float inside = smoothstep(0.05, -0.2, dot(normalize(v_rest_normal.xz + 1e-6), normalize(v_rest_pos.xz + 1e-6)));
        s.albedo *= mix(1.0, mix(1.06, 0.72, inside), rim);
        s.albedo *= 1.0 - 0.32 * smoothstep(0.2, 0.7, m.a) * (1.0 - face);
        float e = clamp(1.2 * mw.b, 0.06, 0.3);
        float band = smoothstep(0.5 - e, 0.5 + e, m.b);
        s.albedo = mix(s.albedo, p.freckle * (1.0 + 0.04 * grain), band);
        s.albedo *= 1.0 - 0.25 * wet * (1.0 - glazed * smoothstep(0.3, 0.8, glaze));
        float grow = 1.0 - 0.75 * fx.x;
        float blush = smoothstep(grow - 0.22, grow + 0.12, m.g) * min(3.0 * fx.x, 1.0);
        s.albedo = mix(s.albedo, p.cheek, 0.92 * blush);
        s.ao = mix(1.0, v_color.r, 0.7);
        gloss = max(glazed * glaze, max(0.35 * band, 0.45 * wet * (1.0 - glazed)));
        crisp = smoothstep(0.4, 0.85, glaze) * glazed * (1.0 - 0.8 * band);
        powder = 1.0 - gloss;
        glow = p.body * vec3(1.0, 0.75, 0.45) * 0.07 * sun;
    } else if (kind == 1.0) {
        float grain = (value_noise(1.3 * q.xy + 0.7 * q.z) - 0.5) * fine;
        float sole = smoothstep(0.35, 0.65, m.b);
        s.albedo = mix(p.feet, min(1.3 * p.feet + 0.02, vec3(1.0)), sole) * (1.0 + 0.08 * grain);
        s.albedo *= mix(0.74, 1.0, smoothstep(0.05, 0.6, nv));
        gloss = 0.12; powder = 0.8;
    } else if (kind == 2.0) {
        s.albedo = p.loop_c;
        s.albedo = mix(s.albedo, mix(p.loop_c, CREAM, 0.25), 0.35 * (1.0 - smoothstep(0.0, 0.12, v_color.a)));
        s.albedo = mix(s.albedo, s.albedo * vec3(1.1, 1.08, 0.8), 0.4 * sun);
        s.ao = mix(1.0, v_color.r, 0.5);
        gloss = 0.4; through = 0.25;
        through_c = min(p.loop_c * vec3(1.2, 1.4, 0.7) + vec3(0.03, 0.04, 0.0), vec3(1.0));
    } else if (kind == 8.0) {
        bool top = v_color.g > 0.5;
        float vein = smoothstep(0.3, 0.7, m.r);
        vec3 under = mix(leaf_c, vec3(luma(leaf_c)), 0.35) * 1.25 + 0.015;
        vec3 base = top ? leaf_c : under;
        vec3 vein_c = top ? 0.72 * leaf_c : min(1.18 * under + 0.02, vec3(1.0));
        s.albedo = mix(base, vein_c, 0.85 * vein);
        s.albedo = mix(s.albedo, min(1.25 * base + vec3(0.03, 0.03, 0.0), vec3(1.0)), 0.5 * smoothstep(0.3, 0.7, m.g));
        s.albedo *= mix(0.9, 1.04, smoothstep(0.0, 0.7, v_color.a));
        s.albedo = mix(s.albedo, min(s.albedo * vec3(1.18, 1.14, 0.75) + vec3(0.02, 0.02, 0.0), vec3(1.0)), 0.5 * sun);
        s.ao = mix(1.0, v_color.r, 0.4);
        gloss = top ? 0.85 : 0.15;
        through = (1.0 - 0.55 * vein) * (1.0 + 1.2 * sun);
        through_c = min(leaf_c * vec3(1.25, 1.45, 0.65) + vec3(0.05, 0.06, 0.0), vec3(1.0));
    } else if (kind == 12.0) {
        float crumbs = smoothstep(0.3, 0.75, m.r), damp = smoothstep(0.3, 0.7, m.g), grit = smoothstep(0.4, 0.8, m.b);
        float grain = (value_noise(1.7 * q.xz) - 0.5) * fine;
        s.albedo = p.lining * (1.0 + 0.2 * grain);
        s.albedo = mix(s.albedo, min(1.55 * p.lining + 0.01, vec3(1.0)), 0.75 * crumbs);
        s.albedo *= 1.0 - (0.22 + 0.3 * wet) * damp;
        s.albedo = mix(s.albedo, mix(p.lining, CREAM, 0.45), 0.6 * grit);
        s.albedo *= (1.0 - 0.32 * wet) * mix(1.0, 0.75, smoothstep(0.7, 1.0, v_color.a));
        if (full) {
            float clod = 0.004 * saturate(1.6 - 30.0 * mw.r);
            N = bumped(N, pixel_point(), m.r * clod / metres_per_pixel());
        }
        s.ao = mix(1.0, v_color.r, 0.8);
        s.N = normalize(N + vec3(0.0, 0.0, 1.5));
        s.Nd = s.N;
        s.rim = p.lining;
        gloss = 0.05 + 0.7 * wet * (0.6 + 0.4 * damp);
    } else if (kind == 13.0) {
        bool pistil = v_rest_pos.y > 0.786 && length(v_rest_pos.xz - vec2(0.0, 0.002)) < 0.0125;
        if (v_color.b > 0.5 || pistil) {
            vec3 h = heart_c * (pistil ? 0.75 : 1.0);
            float dots = smoothstep(0.55, 0.8, value_noise(900.0 * v_rest_pos.xz + 300.0 * v_rest_pos.y));
            s.albedo = mix(h, pollen.rgb, saturate(0.25 + 0.6 * plant.w) * mix(0.5, 1.0, dots));
            gloss = 0.2;
            glow = mix(h, pollen.rgb, 0.5) * (0.06 + 0.22 * plant.w) * plant.z;
        } else {
            s.albedo = p.loop_c * mix(0.85, 1.05, smoothstep(0.2, 0.8, v_color.a));
            s.albedo = mix(s.albedo, mix(heart_c, pollen.rgb, 0.4), smoothstep(0.792, 0.802, v_rest_pos.y) * plant.z);
            gloss = 0.45; through = 0.25;
            through_c = min(p.loop_c * vec3(1.2, 1.4, 0.7) + vec3(0.03, 0.04, 0.0), vec3(1.0));
        }
        s.ao = mix(1.0, v_color.r, 0.5);
    } else {
        float baseg = smoothstep(0.1, 0.9, m.g);
        float streak = smoothstep(0.3, 0.7, m.r);
        s.albedo = mix(petal_c, mix(petal_c, heart_c, 0.45) * 0.9, 0.6 * baseg) * (1.0 - 0.12 * streak);
        float outer = v_color.g;
        s.albedo = mix(s.albedo, 1.15 * p.loop_c, 0.5 * outer * (1.0 - smoothstep(0.0, 0.55, v_color.a)) * (1.0 - 0.6 * plant.z));
        s.ao = mix(1.0, v_color.r, 0.5);
        gloss = 0.35; through = 0.75;
        through_c = min(1.2 * petal_c + 0.03, vec3(1.0));
        float pale = is_dark() ? 0.0 : smoothstep(0.55, 0.85, luma(petal_c));
        float edge = max(pow(1.0 - nv, 0.9), 0.75 * smoothstep(0.4, 1.0, v_color.a));
        s.albedo = mix(s.albedo, s.albedo * vec3(0.62, 0.62, 0.74), 0.9 * pale * edge);
        s.albedo *= 1.0 - 0.16 * pale;
        through *= 1.0 - 0.4 * pale;
    }
    s.sss = s.albedo * vec3(1.12, 1.03, 0.84);
    s.trans_tint = s.sss;
    s.rough = mix(0.8, 0.3, gloss);
    s.spec = mix(0.2, 0.7, gloss);
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mouth_w, p);
        float dark_pot = 1.0 - smoothstep(0.06, 0.14, luma(p.body));
        vec3 ink_c = distance(ink.color, INK) < 1.0 / 12.0 ? mix(ink.color, mix(p.loop_c, CREAM, 0.6), dark_pot) : ink.color;
        s.albedo = mix(s.albedo, ink_c, ink.a);
        gloss *= 1.0 - 0.6 * ink.a;
        powder *= 1.0 - ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nl = dot(s.N, L);
    vec3 color = shade_matte(s) + s.albedo * sky.rgb * 0.08 * s.ao;
    if (gloss > 0.0) color += satin(s.N, 1.3 * gloss * (1.0 - 0.7 * crisp)) * s.ao;
    if (crisp > 0.0) {
        float nh = saturate(dot(s.N, normalize(L + V)));
        float c = smoothstep(0.55, 0.62, ggx_shape(nh, 0.2) * saturate(nl + 0.1)) * 0.7;
        float b = smoothstep(0.6, 0.7, ggx_shape(saturate(dot(s.N, normalize(Lb + V))), 0.13) * saturate(dot(s.N, Lb) + 0.2)) * 0.4;
        color += (c * key_col.rgb + b * back_col.rgb) * crisp * s.ao;
        color += studio(reflect(-V, s.N)) * (0.04 + 0.96 * pow(1.0 - nv, 5.0)) * 0.5 * crisp * mix(0.6, 1.0, s.ao);
    }
    if (full && powder > 0.0)
        color += mix(min(1.4 * s.albedo + 0.03, vec3(1.0)), CREAM, 0.3) * pow(1.0 - nv, 2.2) * smoothstep(0.0, 0.15, nv) *
                 (0.6 * saturate(nl + 0.45) + 0.4 * saturate(dot(s.N, Lb) + 0.3) * back_dir.w) * 0.16 * powder * s.ao;
    if (through > 0.0) {
        float back = pow(saturate(dot(V, -normalize(Lb + 0.3 * s.N))), 2.0) * back_dir.w;
        color += through_c * through * (0.08 + 0.32 * back + 0.45 * saturate(-nl));
    }
    color += glow;
    if (is_dark() && (kind == 0.0 || kind == 1.0)) {
        vec3 own = kind == 0.0 ? p.body : p.feet;
        float dim = 1.0 - smoothstep(0.10, 0.16, luma(own));
        color += mix(2.0 * own + 0.04, vec3(0.55, 0.56, 0.66), 0.5) * pow(1.0 - nv, 2.4) * smoothstep(0.0, 0.12, nv) * 0.6 * dim * s.ao;
    }
    frag_out = vec4(tonemap(color), 1.0);
}

void plant_eye_fragment() {
    float a;
    frag_out = vec4(eye_color(4, a), 1.0);
}
#endif
