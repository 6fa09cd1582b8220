/*
 * Builds the help report dialog: a bold title, a read-only, unwrapped, fixed-width copy of the
 * lines, and buttons to print or close. Printing builds its page from the stored title and lines,
 * not from the edit widget.
 */
#include "sequences/ui/RelAjuda.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vestra::ui {

TFrmRelAjuda::TFrmRelAjuda(const QString& titulo, const QStringList& linhas, QWidget* parent)
    : QDialog(parent), m_tituloTexto(titulo), m_linhas(linhas)
{
    setObjectName(QStringLiteral("RelAjuda"));
    setWindowTitle(titulo);
    // Whoever opens the report owns it: some keep it on the stack for exec(),
    // others set WA_DeleteOnClose themselves for open().

    m_titulo = new QLabel(titulo, this);
    m_titulo->setObjectName(QStringLiteral("lblTitulo"));
    m_titulo->setWordWrap(true);
    QFont f = m_titulo->font();
    f.setBold(true);
    // The title is 20% larger than the dialog's default font. For example, 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_titulo->setFont(f);

    m_texto = new QPlainTextEdit(this);
    m_texto->setObjectName(QStringLiteral("texto"));
    m_texto->setReadOnly(true);
    // Without wrapping, the plain lines keep their columns aligned, and long lines scroll
    // sideways.
    m_texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_texto->setPlainText(linhas.join(QLatin1Char('\n')));

    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("BtnImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    connect(imprimir, &QPushButton::clicked, this, &TFrmRelAjuda::imprimir);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprimir);
    botoes->addWidget(fechar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_titulo);
    lay->addWidget(m_texto, 1);
    lay->addLayout(botoes);
    resize(760, 420);
}

void TFrmRelAjuda::imprimir()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    // Cancelling the print dialog prints nothing.
    if (dlg.exec() != QDialog::Accepted)
        return;
    QTextDocument doc;
    doc.setDefaultFont(m_texto->font());
    // Title and lines are HTML-escaped, so characters such as < or & print as typed. The pre block
    // keeps the lines' spaces and breaks.
    QString html = QStringLiteral("<h3>") + m_tituloTexto.toHtmlEscaped() + QStringLiteral("</h3><pre>")
                   + m_linhas.join(QLatin1Char('\n')).toHtmlEscaped() + QStringLiteral("</pre>");
    doc.setHtml(html);
    doc.print(&printer);
}

} // namespace vestra::ui
