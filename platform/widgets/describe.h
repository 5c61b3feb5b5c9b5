#pragma once
// What a control tells a screen reader besides its name.
#include <QString>
#include <QWidget>

namespace ladoris {

// Sets a control's accessible description. A change reaches screen readers as
// a DescriptionChanged event, which they speak for the focused control; the
// same text again sends nothing.
inline void describe(QWidget* control, const QString& text) {
    if (control->accessibleDescription() != text) {
        control->setAccessibleDescription(text);
    }
}

}  // namespace ladoris
