#pragma once
#include <array>
#include <cstdint>

#include "platform/core/math.h"

namespace fh {

/// Which of the 32 physics layers touch which. Symmetric; every pair collides until told otherwise.
class LayerMatrix {
public:
    static constexpr int kLayers = 32;

    LayerMatrix() { rows_.fill(0xffffffffu); }

    static bool Valid(int layer) { return layer >= 0 && layer < kLayers; }

    bool Collide(int a, int b) const { return Valid(a) && Valid(b) && ((rows_[a] >> b) & 1u); }
    /// Sets both a-b and b-a, so the matrix stays symmetric.
    void Set(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        if (collide) {
            rows_[a] |= 1u << b;
            rows_[b] |= 1u << a;
        } else {
            rows_[a] &= ~(1u << b);
            rows_[b] &= ~(1u << a);
        }
    }
    LayerMask Row(int layer) const { return Valid(layer) ? LayerMask{rows_[layer]} : LayerMask{}; }

private:
    std::array<std::uint32_t, kLayers> rows_;
};

}  // namespace fh
