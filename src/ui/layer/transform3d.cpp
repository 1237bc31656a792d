/*
 * Builds, combines and takes apart 4 x 4 matrices, handing 2D mapping to QTransform.
 */
#include "ui/layer/transform3d.hpp"

#include <cmath>

namespace quenlo::ui::layer {

Transform3D Transform3D::translation(double x, double y, double z) {
    Transform3D t;
    t.m[3][0] = x;
    t.m[3][1] = y;
    t.m[3][2] = z;
    return t;
}

Transform3D Transform3D::scale(double x, double y, double z) {
    Transform3D t;
    t.m[0][0] = x;
    t.m[1][1] = y;
    t.m[2][2] = z;
    return t;
}

Transform3D Transform3D::rotation_z(double radians) {
    Transform3D t;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    t.m[0][0] = c;
    t.m[0][1] = s;
    t.m[1][0] = -s;
    t.m[1][1] = c;
    return t;
}

// Order matters: translation(10, 0).then(scale(2, 2)) takes the origin to x = 20, the reverse to x
// = 10.
Transform3D Transform3D::then(const Transform3D& other) const {
    Transform3D r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += m[i][k] * other.m[k][j];
            }
            r.m[i][j] = sum;
        }
    }
    return r;
}

// An exact comparison: a full turn from rotation_z() fails it by rounding.
bool Transform3D::is_identity() const {
    return *this == Transform3D{};
}

QPointF Transform3D::map(QPointF p) const {
    return to_qtransform().map(p);
}

// QTransform uses row vectors too, so nothing is transposed; row and column 2 are left out.
QTransform Transform3D::to_qtransform() const {
    return {m[0][0], m[0][1], m[0][3], m[1][0], m[1][1], m[1][3], m[3][0], m[3][1], m[3][3]};
}

Transform3D::Parts Transform3D::parts() const {
    Parts p;
    p.translate_x = m[3][0];
    p.translate_y = m[3][1];
    p.translate_z = m[3][2];
    p.scale_x = std::hypot(m[0][0], m[0][1]);
    p.rotation_z = std::atan2(m[0][1], m[0][0]);
    const double det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    // The determinant carries a mirror's sign into scale_y. scale(-2, 3) reads as scale_x 2, a
    // half turn and scale_y -3, which from_parts() turns back into the same matrix up to rounding.
    p.scale_y = p.scale_x > 0 ? det / p.scale_x : std::hypot(m[1][0], m[1][1]);
    p.scale_z = m[2][2];
    return p;
}

// Scales first, then rotates, then translates. Shear and tilt have no part, so they are not
// rebuilt.
Transform3D Transform3D::from_parts(const Parts& p, const Transform3D& keep) {
    Transform3D t;
    const double c = std::cos(p.rotation_z);
    const double s = std::sin(p.rotation_z);
    t.m[0] = {p.scale_x * c, p.scale_x * s, 0, keep.m[0][3]};
    t.m[1] = {-p.scale_y * s, p.scale_y * c, 0, keep.m[1][3]};
    t.m[2] = {0, 0, p.scale_z, keep.m[2][3]};
    t.m[3] = {p.translate_x, p.translate_y, p.translate_z, keep.m[3][3]};
    return t;
}

}  // namespace quenlo::ui::layer
