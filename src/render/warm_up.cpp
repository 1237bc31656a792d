// The warm-up: each program of a renderer's plan drawn once off screen, in
// the pass a frame draws it in, one program a call.

#include <EGL/egl.h>

#include <algorithm>

#include "render/frame_objects.hpp"
#include "render/pass_state.hpp"

namespace quenlo::render {

namespace {

using pass_state::cull;
using pass_state::depth;
using pass_state::DepthState;
using pass_state::use;

// Any shading other than whisker and film is drawn with the opaque meshes, so a new one lands
// there unless it gets a case.
WarmPass pass_of(Shading s) {
    switch (s) {
        case Shading::Whisker:
            return WarmPass::Whisker;
        case Shading::Film:
            return WarmPass::Film;
        default:
            return WarmPass::Opaque;
    }
}

}  // namespace

// The list is built afresh on every call, and `warm_at_` is an index into it. Its order and length
// therefore have to stay the same between calls, or draws would be skipped or repeated.
std::vector<WarmDraw> Renderer::warm_draws() const {
    const auto recipes = store_->plan.recipes();
    // True for slots to leave out: no slot, one beyond the plan's recipes, or one whose recipe is
    // marked `Need::Asked`.
    const auto asked = [&recipes](ProgramSlot slot) {
        return slot == no_slot || slot >= recipes.size() || recipes[slot].need == Need::Asked;
    };
    std::vector<WarmDraw> out;
    const auto add = [&](WarmPass pass, ProgramSlot slot, int samples, std::size_t mesh) {
        if (asked(slot))
            return;
        const WarmDraw draw{pass, slot, samples, mesh};
        // The mesh is not compared, so the first mesh that uses a program stands for the rest. Two
        // opaque meshes sharing a slot give one draw, but the same slot at 1 and at 4 samples
        // gives two.
        const bool known = std::any_of(out.begin(), out.end(), [&](const WarmDraw& d) {
            return d.pass == pass && d.slot == slot && d.samples == samples;
        });
        if (!known)
            out.push_back(draw);
    };
    // The encode program that fits the device's scale is warmed in the middle of the order, the
    // other one at the very end.
    const bool stretches = scale_for(*store_->device) < 1.0f;
    const Pipeline& encode = stretches ? stretch_ : composite_;
    const Pipeline& other = stretches ? composite_ : stretch_;
    for (const WarmPass pass :
         {WarmPass::Ground, WarmPass::Opaque, WarmPass::Whisker, WarmPass::Encode,
          WarmPass::Thickness, WarmPass::Film, WarmPass::OtherEncode}) {
        for (const auto& set : pipelines_) {
            switch (pass) {
                case WarmPass::Ground:
                    add(pass, set[Pipe::Shadow].slot, set.samples, 0);
                    break;
                case WarmPass::Encode:
                    add(pass, encode.slot, set.samples, 0);
                    break;
                case WarmPass::OtherEncode:
                    add(pass, other.slot, set.samples, 0);
                    break;
                case WarmPass::Thickness:
                    // All thick meshes share one thickness program, so the first is enough. The
                    // `break` leaves only this loop, and the next sample count still gets its
                    // draw.
                    for (std::size_t i = 0; i < meshes_.size(); ++i) {
                        if (meshes_[i].thick) {
                            add(pass, thickness_.slot, set.samples, i);
                            break;
                        }
                    }
                    break;
                default:
                    for (std::size_t i = 0; i < meshes_.size(); ++i) {
                        const auto& m = meshes_[i];
                        if (pass_of(m.shading) != pass)
                            continue;
                        // A mesh with its own program is warmed with that one instead of the set's
                        // shared program for its shading.
                        const ProgramSlot slot =
                            m.own_program() ? m.slot : set[pipe_of(m.shading)].slot;
                        add(pass, slot, set.samples, i);
                    }
                    break;
            }
        }
    }
    return out;
}

bool Renderer::warming() const {
    return warm_at_ < warm_draws().size();
}

// Handles one entry of `warm_draws`: fetches its program, makes sure the targets exist, then
// draws. The result says whether entries remain, so three draws return true, true and false, and
// later calls return false without touching GL.
std::expected<bool, std::string> Renderer::warm_next() {
    const auto draws = warm_draws();
    if (warm_at_ >= draws.size())
        return false;
    // The index moves on before anything can fail, so an entry that returns an error is not tried
    // again and the next call takes the following one.
    const WarmDraw draw = draws[warm_at_++];
    const GroupTurn turn(*store_->device);
    const bool more = warm_at_ < draws.size();
    auto made = store_->plan.get(draw.slot, store_->library);
    if (!made)
        return std::unexpected(made.error());
    refresh_programs();
    // Has to come before the context check below, which reads `frame_`.
    if (auto ok = ensure_frame(); !ok)
        return std::unexpected(ok.error());
    // The targets, in this context.
    if (warm_ && warm_->context != frame_->context)
        warm_.reset();
    if (!warm_) {
        warm_ = std::make_unique<WarmUp>();
        warm_->context = frame_->context;
    }
    auto& w = *warm_;
    // Targets are kept per sample count and built on first use, so later draws with the same count
    // reuse them.
    auto targets = std::find_if(w.passes.begin(), w.passes.end(),
                                [&](const Targets& t) { return t.samples == draw.samples; });
    if (targets == w.passes.end()) {
        auto built = build_targets(WarmUp::width, WarmUp::height, draw.samples);
        if (!built)
            return std::unexpected(built.error());
        w.passes.push_back(*built);
        targets = w.passes.end() - 1;
    }
    // Zero means not made yet. One encode target serves all sample counts, because it receives the
    // resolved image.
    if (w.encode_fbo == 0) {
        // As the caller's target: 8-bit RGBA, twice the passes' size.
        glGenTextures(1, &w.encoded);
        glBindTexture(GL_TEXTURE_2D, w.encoded);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2 * WarmUp::width, 2 * WarmUp::height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &w.encode_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, w.encode_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, w.encoded, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete || gl_failed()) {
            w.release();
            return std::unexpected("could not make the warm-up's target");
        }
    }
    // Taken after the `push_back` above, which may move the elements. Nothing below adds to
    // `w.passes`, so the reference stays valid.
    const Targets& t = *targets;

    // A creature at rest in the middle of the target, so that the draws
    // cover pixels as a frame's do.
    const creature::frame::CreatureFrame frame;
    uniforms::Inputs u;
    u.frame = &frame;
    // Size 1, time 0, light mode and no recolour. `old_colors` can therefore stay null, and with
    // no window given the footprint is 180 by 252 points.
    u.settings = {1.0f, 0.0f, false, Quality::Battery, std::nullopt};
    u.colors = &colors_;
    u.look = &look_;
    u.crystal = crystal_;
    u.pixels = {float(WarmUp::width), float(WarmUp::height)};
    // One identity matrix per joint, which leaves the mesh undeformed.
    const std::vector<glm::mat4> skin(joints_, glm::mat4(1.0f));
    if (auto ok = bind_frame_buffers(uniforms::globals(u), skin); !ok)
        return std::unexpected(ok.error());

    Pipeline pipeline;
    // Keeps the pipeline's other settings but puts in the program just fetched, so a mesh with its
    // own program can be drawn through the shared pipeline of its shading. The copy stays in
    // `pipeline` for `use_encode`.
    const auto program = [&](const Pipeline& p) {
        pipeline = p;
        pipeline.program = *made;
        use(pipeline);
    };
    // `draw.samples` was copied from one of these sets, and the ground, opaque, whisker and film
    // cases rely on finding it again.
    const auto set =
        std::find_if(pipelines_.begin(), pipelines_.end(),
                     [&](const MainPipelines& s) { return s.samples == draw.samples; });
    const auto mesh_part = [&]() {
        // A triangle of the mesh: its vertex layout, a draw's cost.
        const auto& m = meshes_.at(draw.mesh);
        // A copy, so that cutting the count leaves the mesh in `meshes_` whole for real frames.
        GpuMesh part = m.gpu;
        part.count = std::min<std::size_t>(part.count, 3);
        draw_mesh(part, &m.info, sizeof m.info);
    };
    glViewport(0, 0, WarmUp::width, WarmUp::height);
    switch (draw.pass) {
        case WarmPass::Thickness:
            glBindFramebuffer(GL_FRAMEBUFFER, t.thick_fbo);
            program(thickness_);
            glDisable(GL_DEPTH_TEST);
            cull(false, true);
            mesh_part();
            break;
        case WarmPass::Ground:
            glBindFramebuffer(GL_FRAMEBUFFER, t.main_fbo);
            bind_main_textures(t.thickness);
            program((*set)[Pipe::Shadow]);
            depth(DepthState::Always);
            cull(false, true);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            break;
        case WarmPass::Opaque:
        case WarmPass::Whisker:
        case WarmPass::Film: {
            glBindFramebuffer(GL_FRAMEBUFFER, t.main_fbo);
            bind_main_textures(t.thickness);
            program((*set)[pipe_of(meshes_.at(draw.mesh).shading)]);
            // Only the opaque pass uses the writing state; whiskers and film use
            // `DepthState::Test`.
            depth(draw.pass == WarmPass::Opaque ? DepthState::Write : DepthState::Test);
            cull(draw.pass != WarmPass::Film, true);
            mesh_part();
            break;
        }
        case WarmPass::Encode:
        case WarmPass::OtherEncode: {
            glBindFramebuffer(GL_FRAMEBUFFER, w.encode_fbo);
            // The viewport spans the whole double-size target while the scissor lets through one
            // quarter of it. The scissor test is switched off afterwards because GL state outlasts
            // the call and would clip later draws.
            glViewport(0, 0, 2 * WarmUp::width, 2 * WarmUp::height);
            // Either encode pass may hold either program, depending on the device's scale, so the
            // slot decides and not the pass.
            const bool stretched = draw.slot == stretch_.slot;
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, WarmUp::width, WarmUp::height);
            program(stretched ? stretch_ : composite_);
            use_encode(pipeline, t.resolve, stretched);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glDisable(GL_SCISSOR_TEST);
            break;
        }
    }
    // Unbinds what the draw used, so that later GL calls do not land in the warm-up's small
    // targets by accident.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    if (gl_failed())
        return std::unexpected("could not draw the warm-up");
    // Reached only when the draw raised no GL error. A slot drawn in several passes or sample
    // counts is added once for each.
    warmed_.push_back(draw.slot);
    return more;
}

}  // namespace quenlo::render
