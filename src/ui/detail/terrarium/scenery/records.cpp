/*
 * Translates the habitat's numbered slots into named fields, one function for each kind of record.
 * An optional part that is absent becomes an empty optional or, in read, empty lists and zeros
 * with its flag left false. Glass and Motes hold their own vectors, whereas the ground reading
 * only points into its record. Changing a slot's order in the habitat means changing it here too.
 */
#include "ui/detail/terrarium/scenery/records.hpp"

namespace quenlo::ui::terrarium::scenery {

std::optional<Glass> glass_of(const habitat::Decor& decor) {
    if (!decor.band) {
        return std::nullopt;
    }
    const habitat::Band& b = *decor.band;
    Glass g;
    g.mullions.assign(b.positions.begin(), b.positions.end());
    for (const habitat::Point& beam : b.points) {
        g.beams.emplace_back(beam.first, beam.second);
    }
    g.beam_angle = b.numbers[0];
    g.beam_opacity = b.numbers[1];
    g.sun_amplitude = b.numbers[2];
    g.sun_period = b.numbers[3];
    g.bar_thickness = b.last;
    return g;
}

// The style byte goes through mote_style, so a value beyond the known styles still gives a
// drawable mote.
Motes motes_of(const habitat::Decor& decor) {
    Motes m;
    m.base_period = decor.two[0];
    m.largest_period = decor.two[1];
    m.sizes = decor.list;
    m.count = decor.count;
    m.line_width = decor.three[0];
    m.drift = decor.three[1];
    m.rise_cap = decor.three[2];
    m.token = decor.codes[0];
    m.style = mote_style(decor.codes[1]);
    return m;
}

std::optional<Glint> glint_of(const habitat::Facet& facet) {
    if (!facet.shade) {
        return std::nullopt;
    }
    return Glint{facet.shade->a, facet.shade->b, facet.shade->c};
}

std::optional<Swing> swing_of(const habitat::Facet& facet) {
    if (!facet.sway) {
        return std::nullopt;
    }
    const auto& n = facet.sway->numbers;
    return Swing{n[0], n[1], n[2], n[3]};
}

// A stem keeps its timing before its angles, the reverse of a facet's order: the slots {6, 1, -2,
// 3} read as a swing from -2 to 3 degrees with period 6 and offset 1.
Swing swing_of(const habitat::Stem& stem) {
    return Swing{stem.sway[2], stem.sway[3], stem.sway[0], stem.sway[1]};
}

FacetShape shape_of(const habitat::Facet& facet) {
    switch (facet.kind) {
        case 1:
            return FacetShape::Rounded;
        case 2:
            return FacetShape::Curve;
        // Kinds other than 1 and 2 are read as polygons, so facet_path has a shape for every
        // facet.
        default:
            return FacetShape::Polygon;
    }
}

// Each call reads the record afresh and copies no point list, so it is cheap enough to call
// wherever a value is needed.
GroundReading read(const habitat::Ground& g) {
    GroundReading r;
    r.far_bank = {g.pairs[0].first, g.pairs[0].second, g.pairs[1].first, g.pairs[1].second};
    r.near_bank = {g.pairs[2].first, g.pairs[2].second, g.pairs[3].first, g.pairs[3].second};
    r.ground_bank = {g.numbers[0], g.numbers[1], g.numbers[2], g.numbers[3]};
    r.rise = g.numbers[4];
    r.height = g.numbers[5];
    r.shape = g.numbers[6];
    // The profile order differs between parts: strata hold the ground first, then far and near,
    // while foliage and shore have a bank list in second place. Lists of absent parts stay empty,
    // which is what lets bank fall through to its next shape without looking at the flags.
    if (g.strata) {
        r.has_strata = true;
        r.strata_profile = g.strata->profiles[0];
        r.strata_offsets = g.strata->numbers;
        r.strata_far = g.strata->profiles[1];
        r.strata_near = g.strata->profiles[2];
    }
    if (g.foliage) {
        r.has_foliage = true;
        r.foliage_top = g.foliage->profiles[0];
        r.foliage_bank = g.foliage->profiles[1];
        r.foliage_far = g.foliage->profiles[2];
        r.foliage_near = g.foliage->profiles[3];
        r.foliage_cut = g.foliage->number;
    }
    if (g.shore) {
        r.has_shore = true;
        r.shore_top = g.shore->profiles[0];
        r.shore_bank = g.shore->profiles[1];
        r.shore_far = g.shore->profiles[2];
        r.shore_near = g.shore->profiles[3];
        r.shore_cut = g.shore->numbers[0];
        r.lap_amplitude = g.shore->numbers[1];
        r.lap_period = g.shore->numbers[2];
    }
    if (g.sill) {
        r.has_sill = true;
        r.planks = g.sill->positions;
        r.sill_cut = g.sill->numbers[0];
        r.rail_depth = g.sill->numbers[1];
        r.sill_line_width = g.sill->numbers[2];
    }
    return r;
}

}  // namespace quenlo::ui::terrarium::scenery
