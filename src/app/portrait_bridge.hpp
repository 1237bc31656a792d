#pragma once
// Carries the kinds' portraits between the renderer's portraits thread and
// the views: the views ask through ui::portraits::request, the renderer
// draws each kind once in every theme it is asked in (the current kind in
// the chosen theme, the others in their first), and every finished picture is kept
// in the views' cache (which restyles the views waiting for it).

#include "render/portraits.hpp"

namespace quenlo::app::core {

// Installs the views' requester on these portraits; `clear_portrait_requests`
// takes it away again (before the portraits go).
void bridge_portraits(render::portraits::Portraits& portraits);
void clear_portrait_requests();
// Takes the finished pictures and keeps those the views lack; true when the
// last picture of a request came (its drawing thread has ended).
bool collect_portraits(render::portraits::Portraits& portraits);

}  // namespace quenlo::app::core
