#pragma once

#include "engine/component.h"

namespace korvane {

class TripleKey;

// The level's key that a carrier drops when it dies; it flies to the key bar on its own.
class ObjectKey : public ComponentOf<ObjectKey> {
public:
    static constexpr float kFlightSeconds = 1.0f;

    void FlyTo(TripleKey& tripleKey);
    bool Flying() const { return flying_; }

private:
    bool flying_ = false;
};

}  // namespace korvane
