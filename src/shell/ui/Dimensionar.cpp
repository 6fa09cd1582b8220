#include "shell/ui/Dimensionar.h"
#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>

namespace vestra::ui {

// Walks every visible QTableView in the window. Each interactive column is fitted to its content
// and capped at the larger of 120 pixels or a third of the screen width. The widest shortfall in
// width and height over all tables is added to the window, capped at 95% of the free area and
// never shrinking it, and the window is then centred again.
void ajustarAoConteudo(QWidget* janela)
{
    // A hidden window is left alone.
    if (!janela || !janela->isVisible())
        return;
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    // Without any screen, a 1280 by 800 area is assumed.
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1280, 800);
    // For example, a 1920-pixel screen caps columns at 640 pixels, while a 300-pixel screen gives
    // 100, raised to 120.
    const int larguraMax = std::max(120, area.width() / 3);
    int dx = 0, dy = 0;
    for (QTableView* t : janela->findChildren<QTableView*>()) {
        if (!t->isVisible() || !t->model() || t->model()->columnCount() == 0)
            continue;
        QHeaderView* h = t->horizontalHeader();
        for (int c = 0; c < t->model()->columnCount(); ++c) {
            // Stretch, fixed and content-sized columns keep the size their mode gives them.
            if (t->isColumnHidden(c) || h->sectionResizeMode(c) != QHeaderView::Interactive)
                continue;
            t->resizeColumnToContents(c);
            if (h->sectionSize(c) > larguraMax)
                h->resizeSection(c, larguraMax);
        }
        const int moldura = 2 * t->frameWidth();
        const int lateral = t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0;
        const int barra = t->verticalScrollBar()->sizeHint().width();
        // For example, a header of 900, a row header of 30, a frame of 2 and a bar of 17 against a
        // table 800 wide give a shortfall of 149.
        dx = std::max(dx, h->length() + lateral + moldura + barra - t->width());
        // At most ten rows are counted, and each is assumed as tall as the first.
        const int linhas = std::min(t->model()->rowCount(), 10);
        if (linhas > 0) {
            const int altura = (h->isVisible() ? h->height() : 0) + linhas * t->rowHeight(0) + moldura
                               + t->horizontalScrollBar()->sizeHint().height();
            dy = std::max(dy, altura - t->height());
        }
    }
    if (dx <= 0 && dy <= 0)
        return;
    // On a 1920 by 1080 area, the window can grow to at most 1824 by 1026.
    const QSize nova(std::min(janela->width() + std::max(dx, 0), area.width() * 95 / 100),
                     std::min(janela->height() + std::max(dy, 0), area.height() * 95 / 100));
    // expandedTo keeps the present size when the cap is below it, so a window is never made
    // smaller.
    janela->resize(nova.expandedTo(janela->size()));
    if (janela->isWindow()) {
        QRect g = janela->frameGeometry();
        g.moveCenter(area.center());
        // Clamps the top-left corner to the area so a tall window does not lose its title bar
        // above the screen.
        janela->move(g.topLeft().x() < area.left() ? area.left() : g.topLeft().x(),
                     g.topLeft().y() < area.top() ? area.top() : g.topLeft().y());
    }
}

} // namespace vestra::ui
