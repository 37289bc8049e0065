#include "SearchStrategy.h"

std::string_view strategyName(Strategy strategy)
{
    return strategy == Strategy::LowestCorner ? "corner" : "face";
}

std::optional<Strategy> strategyNamed(std::string_view name)
{
    for (Strategy strategy : {Strategy::FaceAttachment, Strategy::LowestCorner}) {
        if (strategyName(strategy) == name) {
            return strategy;
        }
    }
    return std::nullopt;
}

bool isComplete(Strategy strategy)
{
    return strategy != Strategy::FaceAttachment;
}
