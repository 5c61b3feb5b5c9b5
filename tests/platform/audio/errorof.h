#pragma once
// The message of the ladoris::Error that `f` raises, empty when it raises none.
#include <QString>
#include <functional>

#include "files/error.h"

inline QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ladoris::Error& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
