// The mineral kind: a river pebble with agate bands round its geode, clay
// limbs, and crystals whose light eases with the creature's mood. The light's
// motions are a loop: each turns a whole number of times while the glints'
// phase (look.z, radians) goes once round, so a stone's frames come back.
#ifdef FRAGMENT_STAGE
// Value noise whose x repeats every `period` (a whole number of) units.
float looped_noise(vec2 p, float period) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float x0 = mod(i.x, period), x1 = mod(i.x + 1.0, period);
    float a = hash12(vec2(x0, i.y));
    float b = hash12(vec2(x1, i.y));
    float c = hash12(vec2(x0, i.y + 1.0));
    float d = hash12(vec2(x1, i.y + 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float crystal_level(float number, float seed) {
    float level = crystal.x;
    if (fx.z >= 0.0 && number >= 0.0) {
        float along = fract(number / 12.0 - fx.z);
        float head = pow(1.0 - along, 6.0) + 0.5 * pow(1.0 - along, 2.0);
        level = fx.y * (0.25 + 0.75 * saturate(head));
    }
    float phase = look.z;
    // The slow breath: four a loop (4.5 s on the resting cycle).
    level *= 1.0 + 0.3 * look.y * sin(4.0 * phase + 2.3 * seed);
    // The flicker walks 180 units of noise a loop, 10 a second on the cycle.
    float n = looped_noise(vec2(180.0 / (2.0 * PI) * phase, 17.0 * seed + 3.0), 180.0);
    level *= 1.0 - 0.8 * crystal.y * smoothstep(0.2, 0.85, n);
    level = max(level, crystal.w);
    return level * (1.0 - 0.6 * geode.w);
}

// The mineral's agate and bowl, recoloured like the palette.
vec3 recoloured(vec3 now_c, vec3 old_c, float d) {
    if (recolor.y <= 0.5) return now_c;
    float t = recolor.x;
    return mix(old_c, now_c, 1.0 - smoothstep(t - 0.08, t, d));
}

void stone_fragment() {
    vec3 n = face_normal();
    vec2 mc = mouth_coords();
    float mw = length(fwidth(mc));
    vec4 m = texture(mask_tex, v_uv0);
    float band_w = 2.0 * fwidth(m.r);
    vec3 q = 11.0 * v_rest_pos;
    float mottle = 0.6 * value_noise(q.xy + 0.7 * q.z) + 0.4 * value_noise(2.3 * q.zy + 5.1);
    float rd = 380.0 * distance(v_rest_pos, geode.xyz) + 2.5 * mottle;
    float fine = saturate(1.6 - 1.2 * fwidth(rd));
    float kind = draw_material().x;
    float d = geode_distance(v_rest_pos);
    Pal p = palette_at(d);
    vec3 agate_c = recoloured(agate.rgb, old_agate.rgb, d);
    vec3 bowl_c = recoloured(bowl.rgb, old_bowl.rgb, d);
    Jelly s = jelly_default(p.body, n, p);
    s.ao = mix(1.0, v_color.r, 0.75);
    s.thickness = 0.0; s.sheen = 0.0; s.trans = 0.0;
    s.clearcoat = 0.08; s.rough = 0.62; s.spec = 0.75;
    float polish = 1.0;
    vec3 emissive = vec3(0.0);
    if (kind == 1.0) {
        s.albedo = p.feet * (0.96 + 0.08 * mottle);
        s.albedo *= mix(0.6, 1.0, smoothstep(0.08, 0.62, saturate(n.z)));
        s.clearcoat = 0.04; s.rough = 0.75; polish = 0.5;
    } else if (draw_material().z > 0.5) {
        float level = crystal_level(-1.0, 0.0);
        s.albedo *= (0.94 + 0.12 * mottle) * mix(0.93, 1.05, smoothstep(0.3, 0.85, v_color.g));
        s.albedo = mix(s.albedo, p.freckle, 0.7 * m.b);
        float b = m.a;
        s.albedo = mix(s.albedo, bowl_c, b);
        s.clearcoat *= 1.0 - b;
        polish *= 1.0 - b;
        float a = saturate((m.r - 0.5) / max(band_w, 0.25) + 0.5);
        float rings = 0.5 + (smoothstep(-0.35, 0.35, sin(rd)) - 0.5) * fine;
        vec3 agate_ring = mix(agate_c, mix(agate_c, p.lining, 0.35), rings);
        s.albedo = mix(s.albedo, agate_ring, a);
        s.clearcoat = mix(s.clearcoat, 0.5, a);
        s.albedo = mix(s.albedo, p.cheek, 0.7 * fx.x * m.g);
        float near = v_color.a;
        emissive = p.loop_c * (level * (0.16 * near * near + 0.5 * b) + 0.9 * fx.w * b);
    } else {
        s.albedo *= 0.94 + 0.12 * mottle;
    }
    s.sss = s.albedo * vec3(1.12, 1.0, 0.86);
    s.trans_tint = s.sss;
    if (draw_material().w > 0.5 && v_rest_normal.z > 0.2) {
        Ink ink = mouth_decal(mc, mw, p);
        s.albedo = mix(s.albedo, ink.color, ink.a);
        s.spec *= 1.0 - 0.7 * ink.a;
    }
    s.albedo *= 1.0 + 0.15 * p.band;
    if (gaze.w > 0.5) s.clearcoat *= 1.15;
    vec3 color = shade_jelly(s) + s.albedo * sky.rgb * 0.12 * s.ao +
                 key_col.rgb * 0.09 * polish * pow(saturate(dot(s.N, normalize(key_dir.xyz + V))), 14.0) * s.ao;
    frag_out = vec4(min(tonemap(color) + emissive, vec3(1.0)), 1.0);
}

void crystal_fragment() {
    vec3 N = face_normal();
    float shade = v_color.r;
    float number = floor(12.0 * v_color.g);
    float along = v_color.b;
    Pal p = palette_at(geode_distance(v_rest_pos));
    float dull = geode.w;
    float level = crystal_level(number, 0.37 * number + 0.1);
    vec3 body = p.lining * mix(0.4, 1.0, smoothstep(0.0, 0.85, along)) * (0.6 + 0.7 * shade);
    body = mix(body, vec3(luma(body)), 0.4 * dull);
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nv = saturate(N.z);
    float wrap = saturate((dot(N, L) + 0.6) / 1.6);
    vec3 color = body * key_col.rgb * key_dir.w * wrap * 0.7;
    vec3 hemi = mix(ground.rgb * ground.w, sky.rgb * sky.w, N.y / 2.0 + 0.5);
    color += body * hemi * 0.8;
    float through = saturate(0.5 * dot(-N, Lb) + 0.5);
    color += body * (0.22 + 0.3 * through * back_dir.w);
    float fres = 0.06 + 0.94 * pow(1.0 - nv, 4.0);
    color += studio(reflect(-V, N)) * fres * 0.45;
    color += key_col.rgb * smoothstep(0.86, 0.93, saturate(dot(N, normalize(L + V)))) * (0.7 + 0.6 * shade) * 1.3;
    color += back_col.rgb * smoothstep(0.90, 0.96, saturate(dot(N, normalize(Lb + V)))) * 0.5 * back_dir.w;
    float f = pow(1.0 - nv, 3.0);
    color += is_dark() ? 0.35 * p.loop_c * f : 0.12 * p.rim * f;
    color = tonemap(color);
    vec3 glow = mix(mix(1.4 * p.lining, p.loop_c, 0.2), CREAM, 0.3 * crystal.w);
    float inner_l = level * (0.55 + 0.45 * along);
    vec3 lit = tonemap(glow * (0.65 + 0.6 * shade) * mix(0.8, 1.15, along));
    color = mix(color, max(color, lit), saturate(0.85 * inner_l));
    vec3 emissive = glow * inner_l * (is_dark() ? 0.35 : 0.12);
    // A facet's twinkle: eight a loop (2.25 s on the resting cycle).
    float tw = pow(saturate(sin(8.0 * look.z + 41.0 * shade + 1.7 * number)), 24.0);
    emissive += CREAM * tw * crystal.z * (0.35 + 0.65 * level) * 0.9;
    frag_out = vec4(min(color + emissive * (1.0 - 0.7 * dull), vec3(1.0)), 1.0);
}
#endif
