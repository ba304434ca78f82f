#pragma once

#include "data/BusyCursor.h"

#include <vector>

/**
 * Binds the busy-cursor hooks to a recorded cursor for one test: the cursor shown now and
 * every cursor shown in turn. Unbinds them at the end.
 */
class BusyCursorRecorder {
public:
    static constexpr Integer arrow = 0;
    static constexpr Integer hourglass = -11;

    explicit BusyCursorRecorder(Integer Cursor = arrow) {
        cursor() = Cursor;
        shown().clear();
        SetBusyCursorHooks(
            []() -> Integer {
                const Integer previous = cursor();
                show(hourglass);
                return previous;
            },
            [](Integer Previous) { show(Previous); });
    }
    ~BusyCursorRecorder() { SetBusyCursorHooks(nullptr, nullptr); }
    BusyCursorRecorder(const BusyCursorRecorder&) = delete;
    BusyCursorRecorder& operator=(const BusyCursorRecorder&) = delete;

    /** The cursor shown now. */
    static Integer& cursor() {
        static Integer value = arrow;
        return value;
    }
    /** Every cursor the hooks showed, in turn. */
    static std::vector<Integer>& shown() {
        static std::vector<Integer> values;
        return values;
    }

private:
    static void show(Integer Cursor) {
        cursor() = Cursor;
        shown().push_back(Cursor);
    }
};
