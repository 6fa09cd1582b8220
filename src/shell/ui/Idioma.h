#pragma once

class QCoreApplication;

namespace vestra::ui {

// The desktop speaks Brazilian Portuguese: Qt's own dialogs (files, folders,
// printing, the calendar, the buttons of message boxes) through Qt's
// translation catalogue, and dates and numbers through the default locale.
// Looks for the catalogue beside the program first (as installed on the
// workstations), then in Qt's own translations folder. Returns whether a
// catalogue was loaded; the locale is set either way.
bool instalarIdioma(QCoreApplication& app);

} // namespace vestra::ui
