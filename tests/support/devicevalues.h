#pragma once
// Random device replies for tests: a value a device may send for every field that
// declares its range (the range checks themselves are tested over every family).

#include "pages/common/core/memorymap.h"

#include <QRandomGenerator>

namespace vc::test {

template <typename R>
void putRandomAcceptedValues(const MemoryBlock<R> &block, QRandomGenerator &random, FrameBytes &d)
{
    for (const Field<R> &f : block.fields) {
        if (!f.range || !f.codec || !f.bind)
            continue;
        const int count = (f.range->max - f.range->min) / f.range->step + 1;
        R scratch{};
        const EditorBinding binding = f.bind([&scratch] { return &scratch; });
        std::get<IntBinding>(binding).set(f.range->min + f.range->step * int(random.bounded(count)));
        f.codec->write(scratch, d);
    }
}

} // namespace vc::test
