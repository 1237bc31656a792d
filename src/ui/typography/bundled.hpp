#pragma once
// Letters a face's own files lack, drawn by another embedded family that has
// them before any system face is asked: Vietnamese in the faces whose
// families come without a Vietnamese subset (Fredoka, Karla and three of the
// monospaced faces) takes a bundled family of the same kind, so that the
// habitats' Vietnamese never depends on what the desktop has installed.

#include <memory>

namespace quenlo::ui::typography::fallback {
class SystemFace;
}

namespace quenlo::ui::typography::bundled {

// The embedded stand-in face that has the character, for a monospaced face or
// another; null when none has it. Faces are opened once per thread.
[[nodiscard]] std::shared_ptr<const fallback::SystemFace> face_for(char32_t c, bool monospaced);

}  // namespace quenlo::ui::typography::bundled
