/*
 * Reads and writes the fields of a State by key path, such as "position.x", through one table that
 * pairs each path with a read and a write function. The get and put overloads that take a path
 * look it up on each call; access_of hands out the table's entry, so that repeated use can skip
 * the lookup. A write succeeds only when the Value holds the type the entry expects; otherwise it
 * returns false and leaves the State as it was. The table is built on first use and not changed
 * afterwards.
 */
#include "ui/layer/state.hpp"

#include <functional>
#include <string>
#include <unordered_map>

namespace quenlo::ui::layer {

// The anchor is a fraction of the size, and `position` is where that point sits. With position
// (100, 50), anchor (0.5, 0.5) and bounds 40 by 20, the frame is (80, 40, 40, 20). The origin of
// the bounds and the transform play no part.
QRectF State::frame() const {
    return {position.x() - anchor.x() * bounds.width(), position.y() - anchor.y() * bounds.height(),
            bounds.width(), bounds.height()};
}

// Stands outside the unnamed namespace because access_of gives it to callers, who pass it back to
// get and put. `write` returns whether the value was taken.
struct Access {
    std::function<Value(const State&)> read;
    std::function<bool(State&, const Value&)> write;
};

namespace {

// Null unless the Value holds exactly T: std::get_if converts nothing, so a size isn't accepted
// where a point is wanted.
template <typename T>
const T* as(const Value& v) {
    return std::get_if<T>(&v);
}

// T is the type carried in the Value and Field, deduced, the member's own. They are separate so
// that a member of another type can be converted on reading and assigned from a T on writing.
template <typename T, typename Field>
Access field(Field State::*member) {
    return {[member](const State& s) -> Value { return T(s.*member); },
            [member](State& s, const Value& v) {
                if (const auto* x = as<T>(v)) {
                    s.*member = *x;
                    return true;
                }
                return false;
            }};
}

// For values worked out rather than stored as a plain member. The type check sits here, so the
// `write` passed in gets a double and has no way to refuse it.
Access number_of(std::function<double(const State&)> read,
                 std::function<void(State&, double)> write) {
    return {[read](const State& s) -> Value { return read(s); },
            [write](State& s, const Value& v) {
                if (const auto* x = as<double>(v)) {
                    write(s, *x);
                    return true;
                }
                return false;
            }};
}

// A part isn't stored by itself: each read takes the transform apart, and each write takes it
// apart, changes one number and puts it together again, with the current transform passed along.
// The other parts go back as parts() gave them.
Access part(double Transform3D::Parts::*member) {
    return number_of([member](const State& s) { return s.transform.parts().*member; },
                     [member](State& s, double x) {
                         auto p = s.transform.parts();
                         p.*member = x;
                         s.transform = Transform3D::from_parts(p, s.transform);
                     });
}

const std::unordered_map<std::string_view, Access>& table() {
    // A local static, so the first caller builds it and others arriving at the same time wait. The
    // keys are views, not copies: they must be string literals, or something else that lives as
    // long as the table.
    static const std::unordered_map<std::string_view, Access> keys = [] {
        std::unordered_map<std::string_view, Access> t;
        t["bounds"] = field<QRectF>(&State::bounds);
        // Resizing keeps the top left corner where it is; the right and bottom edges move.
        t["bounds.size"] = {[](const State& s) -> Value { return s.bounds.size(); },
                            [](State& s, const Value& v) {
                                const auto* x = as<QSizeF>(v);
                                if (x != nullptr) {
                                    s.bounds.setSize(*x);
                                }
                                return x != nullptr;
                            }};
        t["bounds.origin"] = {[](const State& s) -> Value { return s.bounds.topLeft(); },
                              [](State& s, const Value& v) {
                                  const auto* x = as<QPointF>(v);
                                  if (x != nullptr) {
                                      s.bounds.moveTopLeft(*x);
                                  }
                                  return x != nullptr;
                              }};
        t["bounds.size.width"] = number_of([](const State& s) { return s.bounds.width(); },
                                           [](State& s, double x) { s.bounds.setWidth(x); });
        t["bounds.size.height"] = number_of([](const State& s) { return s.bounds.height(); },
                                            [](State& s, double x) { s.bounds.setHeight(x); });
        // Moves the rectangle rather than its left edge, so the width is kept. Bounds at x 10 and
        // 40 wide, given 15, stay 40 wide; setLeft would leave 35.
        t["bounds.origin.x"] = number_of([](const State& s) { return s.bounds.x(); },
                                         [](State& s, double x) { s.bounds.moveLeft(x); });
        t["bounds.origin.y"] = number_of([](const State& s) { return s.bounds.y(); },
                                         [](State& s, double x) { s.bounds.moveTop(x); });
        t["position"] = field<QPointF>(&State::position);
        t["position.x"] = number_of([](const State& s) { return s.position.x(); },
                                    [](State& s, double x) { s.position.setX(x); });
        t["position.y"] = number_of([](const State& s) { return s.position.y(); },
                                    [](State& s, double x) { s.position.setY(x); });
        t["anchorPoint"] = field<QPointF>(&State::anchor);
        t["zPosition"] = field<double>(&State::z_position);
        t["transform"] = field<Transform3D>(&State::transform);
        // Reads the x scale alone but writes all three. A transform scaled 2, 3, 1 reads as 2, and
        // writing that 2 back makes it 2, 2, 2.
        t["transform.scale"] = number_of([](const State& s) { return s.transform.parts().scale_x; },
                                         [](State& s, double x) {
                                             auto p = s.transform.parts();
                                             p.scale_x = p.scale_y = p.scale_z = x;
                                             s.transform = Transform3D::from_parts(p, s.transform);
                                         });
        t["transform.scale.x"] = part(&Transform3D::Parts::scale_x);
        t["transform.scale.y"] = part(&Transform3D::Parts::scale_y);
        t["transform.scale.z"] = part(&Transform3D::Parts::scale_z);
        // The same part as "transform.rotation.z" below: a write through either path shows in
        // both.
        t["transform.rotation"] = part(&Transform3D::Parts::rotation_z);
        t["transform.rotation.z"] = part(&Transform3D::Parts::rotation_z);
        t["transform.translation.x"] = part(&Transform3D::Parts::translate_x);
        t["transform.translation.y"] = part(&Transform3D::Parts::translate_y);
        t["transform.translation.z"] = part(&Transform3D::Parts::translate_z);
        // Carried as a size, width for x and height for y, so a QPointF is refused. The z
        // translation isn't read, and goes back unchanged by this write.
        t["transform.translation"] = {[](const State& s) -> Value {
                                          const auto p = s.transform.parts();
                                          return QSizeF(p.translate_x, p.translate_y);
                                      },
                                      [](State& s, const Value& v) {
                                          const auto* x = as<QSizeF>(v);
                                          if (x == nullptr) {
                                              return false;
                                          }
                                          auto p = s.transform.parts();
                                          p.translate_x = x->width();
                                          p.translate_y = x->height();
                                          s.transform = Transform3D::from_parts(p, s.transform);
                                          return true;
                                      }};
        t["opacity"] = field<double>(&State::opacity);
        // A flag carried as a number, so that it passes through the same double path as the
        // others. From 0.5 up it hides: 0.4 reads back as 0 and 0.7 as 1.
        t["hidden"] = number_of([](const State& s) { return s.hidden ? 1.0 : 0.0; },
                                [](State& s, double x) { s.hidden = x >= 0.5; });
        t["cornerRadius"] = field<double>(&State::corner_radius);
        t["backgroundColor"] = field<QColor>(&State::background_color);
        t["borderColor"] = field<QColor>(&State::border_color);
        t["borderWidth"] = field<double>(&State::border_width);
        t["shadowColor"] = field<QColor>(&State::shadow_color);
        t["shadowOpacity"] = field<double>(&State::shadow_opacity);
        t["shadowOffset"] = field<QPointF>(&State::shadow_offset);
        t["shadowRadius"] = field<double>(&State::shadow_radius);
        // The path is optional: none reads as the empty Value, and writing the empty Value removes
        // it. The other entries refuse an empty Value.
        t["shadowPath"] = {[](const State& s) -> Value {
                               if (s.shadow_path) {
                                   return *s.shadow_path;
                               }
                               return {};
                           },
                           [](State& s, const Value& v) {
                               if (const auto* x = as<QPainterPath>(v)) {
                                   s.shadow_path = *x;
                                   return true;
                               }
                               if (std::holds_alternative<std::monostate>(v)) {
                                   s.shadow_path.reset();
                                   return true;
                               }
                               return false;
                           }};
        // Fill rule, line cap, line join and dash pattern have no key here; ShapeLayer sets them
        // on its model directly.
        t["path"] = field<QPainterPath>(&State::path);
        t["fillColor"] = field<QColor>(&State::fill_color);
        t["strokeColor"] = field<QColor>(&State::stroke_color);
        t["lineWidth"] = field<double>(&State::line_width);
        // Stored as given, with no range check. ShapeLayer::trimmed clamps the range to 0 to 1
        // when it cuts the path.
        t["strokeStart"] = field<double>(&State::stroke_start);
        t["strokeEnd"] = field<double>(&State::stroke_end);
        t["miterLimit"] = field<double>(&State::miter_limit);
        t["lineDashPhase"] = field<double>(&State::dash_phase);
        t["colors"] = field<Colors>(&State::colors);
        t["locations"] = field<Numbers>(&State::locations);
        t["startPoint"] = field<QPointF>(&State::start_point);
        t["endPoint"] = field<QPointF>(&State::end_point);
        t["contents"] = field<QImage>(&State::contents);
        t["foregroundColor"] = field<QColor>(&State::foreground_color);
        return t;
    }();
    return keys;
}

}  // namespace

// An unknown path gives the empty Value, which is also what "shadowPath" gives when none is set;
// known_key_path tells the two apart.
Value get(const State& state, std::string_view key_path) {
    const auto& t = table();
    const auto it = t.find(key_path);
    return it == t.end() ? Value{} : it->second.read(state);
}

// False means either an unknown path or a value of the wrong type. The end test must come first,
// as the write goes through the iterator.
bool put(State& state, std::string_view key_path, const Value& value) {
    const auto& t = table();
    const auto it = t.find(key_path);
    return it != t.end() && it->second.write(state, value);
}

// Only the exact spelling counts: "transform.rotation.z" is known, "transform.rotation.x" isn't.
bool known_key_path(std::string_view key_path) {
    return table().contains(key_path);
}

// The pointer stays good while the table lives, since nothing is added to or removed from it once
// built. It is null for an unknown path, so check it before passing the entry to the overloads
// below, which take a reference.
const Access* access_of(std::string_view key_path) {
    const auto& t = table();
    const auto it = t.find(key_path);
    return it == t.end() ? nullptr : &it->second;
}

Value get(const State& state, const Access& access) {
    return access.read(state);
}

// No lookup, so the one way to fail here is a value of the wrong type.
bool put(State& state, const Access& access, const Value& value) {
    return access.write(state, value);
}

}  // namespace quenlo::ui::layer
