#pragma once
// The plain records modules hand over to describe what they show: cards,
// blocks, panels, settings sections, menu items, remarks and glances. Every
// record is a value: copied deeply, compared field by field (a window redraws
// only what differs) and dropped with all it owns.

#include "module/ui/block.hpp"
#include "module/ui/card.hpp"
#include "module/ui/menu.hpp"
#include "module/ui/panel.hpp"
#include "module/ui/section.hpp"
#include "module/ui/speech.hpp"
