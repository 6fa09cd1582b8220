#pragma once

class QWidget;

namespace vestra::ui {

// View and edit modes of the maintenance windows: walk every widget of
// `janela` and switch it. Rules (dynamic property "tag" as the control's tag):
//   edit boxes, combo boxes, memos, date edits: view = disabled, background
//     RGB 232,232,232 (plain combo boxes also lose their selection; a combo
//     with the property "dbaware" keeps it); edit = enabled, window colour.
//     Memos with tag 99 are left alone.
//   check boxes and flat tool buttons: view = disabled; edit = enabled.
//   item views (grids): view = enabled, disabled for tag 2; tag 55 swaps the
//     background between button face (view) and RGB 239,239,230 (edit).
//   push buttons named BTNOK or BTNCANCEL (any case): view = disabled, edit =
//     enabled; every other push button the reverse. Tag 2 inverts buttons.
void desabilita(QWidget* janela);
void abilita(QWidget* janela);

} // namespace vestra::ui
