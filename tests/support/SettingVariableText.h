#pragma once
#include <QString>
#include <type_traits>

#include "services/Settings.h"

// Any setting variable as text, so one table can hold flags, colours and strings.
template <auto Member>
QString var(const SettingVariables &s) {
    const auto &v = s.*Member;
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
        return v;
    else
        return QString::number(v);
}
