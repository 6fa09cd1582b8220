/*
 * Switches every descendant widget of a window between view mode and edit mode, choosing the rule
 * by widget type and reading each widget's dynamic property "tag" and, for push buttons, its
 * object name. desabilita and abilita are the only entry points, and both do nothing for a null
 * window.
 */
#include "shell/ui/ModoEdicao.h"
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace vestra::ui {

namespace {

// A missing or non-numeric "tag" property converts to 0, so untagged widgets follow the default
// rules.
int tagDe(const QWidget* w)
{
    return w->property("tag").toInt();
}

void fundo(QWidget* w, const QColor& cor)
{
    // Copies the widget's current palette so that only the Base role changes and every other
    // colour stays as it was.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void aplicar(QWidget* janela, bool edicao)
{
    const QColor cinza(232, 232, 232);
    // findChildren searches recursively, so widgets nested in group boxes, tabs or scroll areas
    // are switched too.
    const QList<QWidget*> filhos = janela->findChildren<QWidget*>();
    for (QWidget* w : filhos) {
        const int tag = tagDe(w);
        if (qobject_cast<QLineEdit*>(w)
            && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue; // the edit box inside a combo or date edit follows its owner
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setEnabled(edicao);
            // Edit mode takes the Base colour of a default-constructed palette, the application's,
            // not the colour the widget had before view mode.
            fundo(combo, edicao ? QPalette().color(QPalette::Base) : cinza);
            // Runs only on entering view mode; entering edit mode never restores the cleared
            // index.
            if (!edicao && !combo->property("dbaware").toBool())
                combo->setCurrentIndex(-1);
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
            w->setEnabled(edicao);
            fundo(w, edicao ? QPalette().color(QPalette::Base) : cinza);
        } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            if (tag == 99)
                continue;
            w->setEnabled(edicao);
            fundo(w, edicao ? QPalette().color(QPalette::Base) : cinza);
        } else if (qobject_cast<QCheckBox*>(w)) {
            w->setEnabled(edicao);
        } else if (auto* tb = qobject_cast<QToolButton*>(w); tb && tb->autoRaise()) {
            tb->setEnabled(edicao);
        } else if (qobject_cast<QPushButton*>(w)) {
            const QString nome = w->objectName().toUpper();
            // Example: a button named btnOk with tag 0 gets edicao, so it is enabled in edit mode;
            // with tag 2 it gets !edicao instead.
            bool habilitado = (nome == QLatin1String("BTNOK") || nome == QLatin1String("BTNCANCEL")) ? edicao : !edicao;
            if (tag == 2)
                habilitado = !habilitado;
            w->setEnabled(habilitado);
        } else if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
            // The drop-down list of a combo box is itself an item view; skipping it leaves its
            // state to the combo box.
            if (qobject_cast<QComboBox*>(grade->parentWidget()) || grade->inherits("QComboBoxListView"))
                continue;
            // Example: edit mode enables only the tag-2 views, and view mode enables all the
            // others while disabling tag 2.
            bool habilitado = edicao ? (tag == 2) : (tag != 2);
            grade->setEnabled(habilitado);
            if (tag == 55)
                fundo(grade, edicao ? QColor(239, 239, 230) : QPalette().color(QPalette::Button));
        }
    }
}

} // namespace

void desabilita(QWidget* janela)
{
    if (janela)
        aplicar(janela, false);
}

void abilita(QWidget* janela)
{
    if (janela)
        aplicar(janela, true);
}

} // namespace vestra::ui
