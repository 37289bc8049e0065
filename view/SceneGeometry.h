#pragma once

#include <cstdint>

// One block unit is 0.08 scene units.
inline float toSceneUnits(std::uint32_t blockUnits)
{
    return static_cast<float>(static_cast<double>(blockUnits) * 0.08);
}
