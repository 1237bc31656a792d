#pragma once
// A 4 x 4 transform in the row-vector convention the layer code uses
// throughout: a point p maps to p * M, translation in the last row.

#include <QPointF>
#include <QTransform>
#include <array>

namespace quenlo::ui::layer {

struct Transform3D {
    // m[row][column].
    std::array<std::array<double, 4>, 4> m{
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    static Transform3D identity() { return {}; }
    static Transform3D translation(double x, double y, double z = 0);
    static Transform3D scale(double x, double y, double z = 1);
    // Rotation about the z axis, radians, counter-clockwise in y-up space.
    static Transform3D rotation_z(double radians);

    // This transform followed by other (p * this * other).
    [[nodiscard]] Transform3D then(const Transform3D& other) const;
    [[nodiscard]] bool is_identity() const;
    [[nodiscard]] QPointF map(QPointF point) const;
    // The plane part as a projective 2D transform (z dropped).
    [[nodiscard]] QTransform to_qtransform() const;

    // The in-plane parts the key paths "transform.scale.x", "transform.rotation.z"
    // and "transform.translation.x" read and write. Setting one keeps the others
    // and any perspective column.
    struct Parts {
        double translate_x = 0, translate_y = 0, translate_z = 0;
        double scale_x = 1, scale_y = 1, scale_z = 1;
        double rotation_z = 0;
    };
    [[nodiscard]] Parts parts() const;
    static Transform3D from_parts(const Parts& parts, const Transform3D& keep_perspective_of);
    static Transform3D from_parts(const Parts& parts) { return from_parts(parts, Transform3D{}); }

    bool operator==(const Transform3D&) const = default;
};

}  // namespace quenlo::ui::layer
