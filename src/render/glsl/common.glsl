// Per-frame values, shared conventions and the light model.
layout(std140) uniform GlobalsBlock {
    mat4 model; mat4 view; mat4 proj; mat4 normal_mat;
    vec4 viewport; vec4 misc; vec4 flags; vec4 view_obj;
    vec4 key_dir; vec4 key_col; vec4 back_dir; vec4 back_col; vec4 sky; vec4 ground;
    vec4 cool_dir; vec4 cool_col;
    vec4 c_body; vec4 c_freckle; vec4 c_lining; vec4 c_cheek; vec4 c_feet; vec4 c_loop;
    vec4 c_iris_l; vec4 c_iris_r; vec4 c_sss; vec4 c_rim; vec4 c_lid_line; vec4 c_glow;
    vec4 gaze; vec4 lid_l; vec4 lid_r; vec4 mouth; vec4 fx; vec4 film; vec4 film2;
    vec4 flash_col; vec4 inner;
    vec4 ripple_a[4]; vec4 ripple_b[4];
    vec4 shadow; vec4 shadow2; vec4 recolor;
    vec4 old_c[12];
    vec4 agate; vec4 bowl; vec4 old_agate; vec4 old_bowl; vec4 crystal; vec4 geode; vec4 look;
    vec4 dust; vec4 fur; vec4 prop; vec4 fruit; vec4 lens; vec4 lens_sky; vec4 speckle;
    vec4 juice; vec4 juice_label; vec4 straw; vec4 plant; vec4 heart; vec4 old_heart;
    vec4 pollen; vec4 water; vec4 crumb;
};
// The draw's own record: DrawInfo (2), ToyDraw (10) or a prop shadow (2).
layout(std140) uniform DrawBlock { vec4 draw_data[10]; };

const vec3 INK = vec3(0.0086, 0.0070, 0.0242);
const vec3 CREAM = vec3(1.0, 0.9301, 0.8388);
const vec3 PLUM = vec3(0.1046, 0.0168, 0.0513);
const vec3 SOAP = vec3(0.8069, 0.9047, 1.0);
const vec3 SHADOW_C = vec3(0.0103, 0.0091, 0.0296);
const vec3 SHEEN = vec3(1.0, 0.8963, 0.7913);
const float PI = 3.14159265;
const vec3 V = vec3(0.0, 0.0, 1.0);

#ifdef VERTEX_STAGE
#define VARY out
#else
#define VARY in
#endif
VARY vec3 v_normal;
VARY vec3 v_soft;
VARY vec3 v_rest_pos;
VARY vec3 v_rest_normal;
VARY vec2 v_uv0;
VARY vec2 v_uv1;
VARY vec4 v_color;
VARY vec3 v_obj_view;
VARY float v_squash;
VARY float v_depth_m;
VARY vec4 v_extra;   // whiskers: across, width px, cover, lit; sprites: glyph, radius px
VARY vec4 s_info;    // sprites: kind, progress, age, seed
VARY vec2 f_q;       // sprite, shadow and window stages: shape space
VARY vec2 f_win;     // window points

float saturate(float x) { return clamp(x, 0.0, 1.0); }
vec3 saturate(vec3 x) { return clamp(x, 0.0, 1.0); }
float luma(vec3 c) { return dot(c, vec3(0.2126, 0.7152, 0.0722)); }
bool is_dark() { return misc.y > 0.5; }
bool rich() { return misc.z > 0.5; }

vec3 tonemap(vec3 color) {
    const float start = 0.76;
    const float desaturation = 0.15;
    float x = min(color.r, min(color.g, color.b));
    float offset = x < 0.08 ? x - 6.25 * x * x : 0.04;
    color -= offset;
    float peak = max(color.r, max(color.g, color.b));
    if (peak < start) return max(color, vec3(0.0));
    float d = 1.0 - start;
    float new_peak = 1.0 - d * d / (peak + d - start);
    color *= new_peak / peak;
    float g = 1.0 - 1.0 / (desaturation * (peak - new_peak) + 1.0);
    return mix(color, vec3(new_peak), g);
}

float hash12(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}

float value_noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * f * (f * (f * 6.0 - 15.0) + 10.0);
    float a = hash12(i);
    float b = hash12(i + vec2(1.0, 0.0));
    float c = hash12(i + vec2(0.0, 1.0));
    float d = hash12(i + vec2(1.0, 1.0));
    return mix(mix(a, b, u.x), mix(c, d, u.x), u.y);
}

float fbm(vec2 p, int octaves) {
    float sum = 0.0, amp = 0.5, total = 0.0;
    for (int i = 0; i < 6; ++i) {
        if (i >= octaves) break;
        sum += amp * value_noise(p);
        total += amp;
        amp *= 0.5;
        p = vec2(1.6 * p.x - 1.2 * p.y + 7.3, 1.2 * p.x + 1.6 * p.y + 7.3);
    }
    return sum / max(total, 1e-6);
}

float cover(float d, float w) { return saturate(0.5 - d / max(w, 1e-6)); }

float seg_dist(vec2 p, vec2 a, vec2 b) {
    vec2 ab = b - a;
    float t = clamp(dot(p - a, ab) / max(dot(ab, ab), 1e-12), 0.0, 1.0);
    return length(p - a - ab * t);
}

float parabola_dist(vec2 p, float hw, float c, float k) {
    float best = 1e9;
    vec2 prev = vec2(-hw, c);
    for (int i = 1; i <= 12; ++i) {
        float x = -hw + 2.0 * hw * float(i) / 12.0;
        float t = x / hw;
        vec2 cur = vec2(x, c + k * (1.0 - t * t));
        best = min(best, seg_dist(p, prev, cur));
        prev = cur;
    }
    return best;
}

float ellipse_sd(vec2 p, vec2 r) {
    float k0 = length(p / r);
    float k1 = length(p / (r * r));
    return k0 * (k0 - 1.0) / max(k1, 1e-6);
}

vec3 thin_film(float t, float cos_i) {
    float cos_t = sqrt(max(1.0 - (1.0 - cos_i * cos_i) / (1.33 * 1.33), 0.0));
    vec3 wl = vec3(650.0, 540.0, 450.0);
    return 0.5 + 0.5 * cos(4.0 * PI * 1.33 * t * cos_t / wl);
}

float ggx_d(float nh, float a) { float a2 = a * a; return nh * nh * (a2 - 1.0) + 1.0; }
float ggx_shape(float nh, float a) { float d = ggx_d(nh, a); return a * a * a * a / (d * d); }
float ggx(float nh, float a) { float d = ggx_d(nh, a); return a * a / (PI * d * d); }
float smith_vis(float nl, float nv, float a) {
    float k = a / 2.0;
    return 0.25 / max((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k), 1e-4);
}
float charlie(float nh, float r) {
    return (2.0 + 1.0 / r) * pow(max(1.0 - nh * nh, 1e-4), 1.0 / (2.0 * r)) / (2.0 * PI);
}

vec3 studio(vec3 R) {
    float s = smoothstep(-0.25, 0.55, R.y);
    vec3 env = mix(ground.rgb * 0.18, sky.rgb * 0.75, s);
    vec2 w = vec2(R.x + 0.42, R.y - 0.52);
    float window = smoothstep(0.30, 0.18, length(max(abs(w) - vec2(0.16, 0.10), 0.0)) + 0.02);
    if (R.z >= 0.0) env += key_col.rgb * window * 1.4;
    return env;
}

vec3 linear_to_srgb(vec3 c) {
    c = saturate(c);
    vec3 lo = 12.92 * c;
    vec3 hi = 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055;
    return mix(hi, lo, vec3(lessThanEqual(c, vec3(0.0031308))));
}

float hole_distance(vec3 p) { return saturate((length(p.xy - vec2(0.0, 0.31)) - 0.125) / 0.25); }
float geode_distance(vec3 p) { return saturate((distance(p, geode.xyz) - 0.10) / 0.55); }

struct Pal {
    vec3 body; vec3 freckle; vec3 lining; vec3 cheek; vec3 feet; vec3 loop_c;
    vec3 iris_l; vec3 iris_r; vec3 sss; vec3 rim; vec3 lid_line; vec3 glow;
    float band;
};

Pal palette_at(float d) {
    Pal p;
    p.body = c_body.rgb; p.freckle = c_freckle.rgb; p.lining = c_lining.rgb;
    p.cheek = c_cheek.rgb; p.feet = c_feet.rgb; p.loop_c = c_loop.rgb;
    p.iris_l = c_iris_l.rgb; p.iris_r = c_iris_r.rgb; p.sss = c_sss.rgb; p.rim = c_rim.rgb;
    p.lid_line = c_lid_line.rgb; p.glow = c_glow.rgb; p.band = 0.0;
    if (recolor.y <= 0.5) return p;
    float t = recolor.x;
    float w = 1.0 - smoothstep(t - 0.08, t, d);
    p.body = mix(old_c[0].rgb, p.body, w); p.freckle = mix(old_c[1].rgb, p.freckle, w);
    p.lining = mix(old_c[2].rgb, p.lining, w); p.cheek = mix(old_c[3].rgb, p.cheek, w);
    p.feet = mix(old_c[4].rgb, p.feet, w); p.loop_c = mix(old_c[5].rgb, p.loop_c, w);
    p.iris_l = mix(old_c[6].rgb, p.iris_l, w); p.iris_r = mix(old_c[7].rgb, p.iris_r, w);
    p.sss = mix(old_c[8].rgb, p.sss, w); p.rim = mix(old_c[9].rgb, p.rim, w);
    p.lid_line = mix(old_c[10].rgb, p.lid_line, w); p.glow = mix(old_c[11].rgb, p.glow, w);
    float b = saturate(1.0 - abs(d - (t - 0.04)) / 0.045);
    p.band = b * b * (3.0 - 2.0 * b);
    return p;
}

struct Jelly {
    vec3 albedo; vec3 N; vec3 Nd; float ao; float thickness; float sheen; float trans;
    vec3 trans_tint; vec3 sss; vec3 rim; float clearcoat; float rough; float spec;
};

Jelly jelly_default(vec3 albedo, vec3 n, Pal p) {
    Jelly s;
    s.albedo = albedo; s.N = n; s.Nd = n; s.ao = 1.0; s.thickness = 0.3; s.sheen = 0.0;
    s.trans = 1.0; s.trans_tint = p.sss; s.sss = p.sss; s.rim = p.rim; s.clearcoat = 1.0;
    s.rough = 0.5; s.spec = 1.0;
    return s;
}

vec3 edge_light(Jelly s, vec3 color, float nv) {
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float f = pow(1.0 - nv, 3.5) * smoothstep(0.02, 0.12, nv);
    if (is_dark()) {
        float boost = 1.0 + 1.2 * smoothstep(0.25, 0.08, luma(s.albedo));
        color += 0.7 * boost * s.rim * f * saturate(dot(s.N, L) + 0.6);
        color += cool_col.w * cool_col.rgb * f * saturate(dot(s.N, cool_dir.xyz) + 0.3) * 2.0;
    } else {
        color *= 1.0 - 0.15 * f;
        color += 0.25 * s.rim * f * saturate(dot(s.N, Lb) + 0.3);
    }
    return color;
}

vec3 shade_core(Jelly s, bool glossy) {
    vec3 L = key_dir.xyz, Lb = back_dir.xyz;
    float nv = saturate(dot(s.N, V));
    float nl = dot(s.Nd, L);
    float wrap = saturate((nl + 0.45) / 1.45);
    float ramp = mix(wrap, smoothstep(0.08, 0.92, wrap), 0.6);
    float term = smoothstep(0.04, 0.22, wrap) * (1.0 - smoothstep(0.32, 0.56, wrap));
    vec3 tint = s.sss * luma(s.albedo) / max(luma(s.sss), 1e-3);
    vec3 albedo = mix(s.albedo, tint, 0.25 * term);
    vec3 color = albedo * key_col.rgb * key_dir.w * ramp * mix(1.0, s.ao, 0.3);
    float up = s.Nd.y / 2.0 + 0.5;
    vec3 hemi = mix(ground.rgb * ground.w, sky.rgb * sky.w, up);
    color += s.albedo * hemi * s.ao;
    if (glossy) {
        color += s.trans_tint * s.albedo * 0.3 * (1.0 - ramp) * s.ao * min(s.trans, 1.0);
        float T = exp(-max(s.thickness, 0.04) * 4.8) * s.trans;
        vec3 Hb = normalize(Lb + 0.3 * s.N);
        float through = pow(saturate(dot(V, -Hb)), 2.5) * back_dir.w;
        color += s.trans_tint * T * (1.3 * through * back_col.rgb + 0.3 * key_col.rgb);
        color *= 1.0 - 0.1 * smoothstep(0.18, 0.45, s.thickness);
        vec3 out_dir = normalize(vec3(-L.x, -0.45 * L.y, 0.85));
        float gather = smoothstep(0.45, 0.95, dot(s.Nd, out_dir)) * smoothstep(0.1, 0.5, dot(s.Nd, V));
        color += s.trans_tint * gather * 0.22 * min(s.trans, 1.3) * s.ao;
    }
    vec3 H = normalize(L + V);
    float nh = saturate(dot(s.N, H));
    float nl2 = saturate(dot(s.N, L));
    if (glossy || rich()) {
        float a = s.rough * s.rough;
        float F = 0.04 + 0.96 * pow(1.0 - saturate(dot(V, H)), 5.0);
        color += key_col.rgb * ggx(nh, a) * smith_vis(nl2, max(nv, 1e-3), a) * F * nl2 * s.spec;
        float vis = 1.0 / max(4.0 * (nl2 + nv - nl2 * nv), 1e-3);
        color += SHEEN * 0.18 * s.sheen * charlie(nh, 0.55) * vis * nl2;
    }
    if (glossy) {
        float coat = smoothstep(0.55, 0.62, ggx_shape(nh, 0.24) * saturate(dot(s.N, L) + 0.1)) * 0.9;
        float back_coat = smoothstep(0.6, 0.7, ggx_shape(saturate(dot(s.N, normalize(Lb + V))), 0.13) *
                                                   saturate(dot(s.N, Lb) + 0.2)) * 0.45;
        color += (coat * key_col.rgb + back_coat * back_col.rgb) * s.clearcoat * s.spec;
        vec3 R = reflect(-V, s.N);
        color += studio(R) * (0.04 + 0.96 * pow(1.0 - nv, 5.0)) * 0.55 * s.clearcoat * s.spec *
                 mix(0.6, 1.0, s.ao);
    }
    return edge_light(s, color, nv);
}

vec3 shade_jelly(Jelly s) { return shade_core(s, true); }
vec3 shade_matte(Jelly s) { return shade_core(s, false); }

// A program made for some meshes has part of their record as constants.
#ifdef DRAW_MATERIAL
vec4 draw_material() { return DRAW_MATERIAL; }
#else
vec4 draw_material() { return draw_data[0]; }
#endif
vec4 draw_options() { return draw_data[1]; }

#ifdef VERTEX_STAGE
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec2 a_uv1;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_joints;
layout(location = 6) in vec4 a_weights;
uniform samplerBuffer skin_tex;

mat4 skin_at(float index) {
    int base = int(index) * 4;
    return mat4(texelFetch(skin_tex, base), texelFetch(skin_tex, base + 1),
                texelFetch(skin_tex, base + 2), texelFetch(skin_tex, base + 3));
}

mat4 skin_matrix() {
    float sum = a_weights.x + a_weights.y + a_weights.z + a_weights.w;
    if (sum <= 1e-4) return mat4(1.0);
    vec4 w = a_weights / sum;
    return skin_at(a_joints.x) * w.x + skin_at(a_joints.y) * w.y + skin_at(a_joints.z) * w.z +
           skin_at(a_joints.w) * w.w;
}

// Normals through the cofactor matrix so they stay right under squash and mirroring.
vec3 skin_normal(mat4 m, vec3 n) {
    mat3 a = mat3(m);
    mat3 cof = mat3(cross(a[1], a[2]), cross(a[2], a[0]), cross(a[0], a[1]));
    float det = dot(a[0], cross(a[1], a[2]));
    vec3 r = cof * n;
    return det < 0.0 ? -r : r;
}

void place_vertex(vec3 p, vec3 n) {
    mat4 m = skin_matrix();
    vec4 skinned = m * vec4(p, 1.0);
    vec3 sn = skin_normal(m, n);
    vec4 win = model * skinned;
    vec4 vw = view * win;
    gl_Position = proj * vw;
    v_normal = normalize(mat3(normal_mat) * sn);
    vec3 proxy = (a_position - vec3(0.0, 0.40, -0.03)) / vec3(0.09, 0.16, 0.0676);
    v_soft = normalize(mat3(normal_mat) * skin_normal(m, proxy));
    if (draw_options().z > 0.5) {
        vec2 xy = a_color.ba * 2.0 - 1.0;
        vec3 shell = vec3(xy, sqrt(saturate(1.0 - dot(xy, xy))));
        v_soft = normalize(mat3(normal_mat) * skin_normal(m, shell));
    }
    v_rest_pos = a_position;
    v_rest_normal = a_normal;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_color = a_color;
    v_obj_view = normalize(transpose(mat3(m)) * view_obj.xyz);
    v_squash = length(mat3(m) * vec3(0.0, 0.0, 1.0));
    v_depth_m = -vw.z / max(viewport.w, 1e-3);
}
#endif

#ifdef FRAGMENT_STAGE
layout(location = 0) out vec4 frag_out;
uniform sampler2D mask_tex;
uniform sampler2D mask_nearest;
uniform sampler2D thick_tex;
uniform sampler2D resolve_tex;

// The mask atlas read inside one tile, never bleeding into the next along a
// part's seam: a body's tile is the lower half, a limb's a quarter tile
// whose corner rides in uv1. The gradients are taken by the caller before
// any branch.
vec4 atlas(bool limb, vec2 dx, vec2 dy) {
    vec2 tile = limb ? vec2(0.25) : vec2(1.0, 0.5);
    vec2 lo = limb ? v_uv1 : floor(min(v_uv0, vec2(0.99999)) / tile) * tile;
    dx = clamp(dx, -0.03, 0.03);
    dy = clamp(dy, -0.03, 0.03);
    float spread = max(max(abs(dx.x), abs(dx.y)), max(abs(dy.x), abs(dy.y)));
    float margin = min(0.75 / 1024.0 + 1.5 * spread, 0.25 * min(tile.x, tile.y));
    vec2 uv = clamp(v_uv0, lo + margin, lo + tile - margin);
    return textureGrad(mask_tex, uv, dx, dy);
}

vec3 face_normal() { return gl_FrontFacing ? normalize(v_normal) : -normalize(v_normal); }
vec3 soft_normal() { return gl_FrontFacing ? normalize(v_soft) : -normalize(v_soft); }
#endif
