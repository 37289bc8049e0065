#pragma once

#include <cstdint>
#include <optional>

// What the View menu adds to the plain picture. Every option is off at the
// start, and with all of them off the picture is the plain one, pixel for pixel.
struct ViewOptions {
    // The newest block brighter with a thick outline; at 10 and 100 ms a
    // placement a block taken back leaves a ghost outline for a moment.
    bool lastMove = false;
    // A brightness for each face direction, so that touching blocks of one
    // colour read as separate solids.
    bool shading = false;
    // How far each block moves away from the container's centre: 0 is where
    // it stands, 1 doubles its centre's distance from the container's.
    double explode = 0.0;
    // The height in block units up to which blocks are drawn solid; the
    // others are faint outlines. None: every block is solid.
    std::optional<std::uint32_t> sliceTop;
    // The chart of the blocks placed over the last seconds, under the scene.
    bool depthStrip = false;

    static constexpr double explodeStep = 0.25;
    static constexpr double mostExplode = 2.0;

    // Whether the blocks are drawn any other way than the plain picture's.
    bool restylesBlocks() const { return lastMove || shading || explode > 0.0 || sliceTop.has_value(); }
};
