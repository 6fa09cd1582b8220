/*
 * Checks a folder against the layout registry behind a cancellable progress window, then reports
 * the outcome: a message for unreadable, cancelled or fully conforming results, otherwise a modal
 * dialog listing each problem. The dialog keeps its own copy of the result and folder, so the
 * table, the summary label and the printed HTML all come from the same data. Printing renders
 * textoImpressao's HTML through QTextDocument after the print dialog is accepted.
 */
#include "remessa/ui/ConferenciaLeiaute.h"

#include "shell/ui/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace vestra::remessa {

using ui::Icone;
using ui::mostrar;

namespace {

// Takes the last non-empty line of relatorioEstrutura's text; a report with no non-empty lines
// gives an empty string, leaving the label and printed summary blank.
QString resumo(const ResultadoEstrutura& r)
{
    // The report's last line is its summary.
    const QStringList linhas = relatorioEstrutura(r).split(u'\n', Qt::SkipEmptyParts);
    return linhas.isEmpty() ? QString() : linhas.last();
}

} // namespace

TFrmConferenciaLeiaute::TFrmConferenciaLeiaute(const ResultadoEstrutura& resultado, const QString& pasta, QWidget* parent)
    : QDialog(parent), m_resultado(resultado), m_pasta(pasta)
{
    setObjectName(QStringLiteral("TFrmConferenciaLeiaute"));
    setWindowTitle(QStringLiteral("Conferência do Leiaute"));
    resize(900, 500);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Pasta: %1").arg(QDir::toNativeSeparators(pasta)), this));
    // One row per problem, in the order of resultado.problemas, with six columns matching the
    // header labels below.
    m_lista = new QTableWidget(int(resultado.problemas.size()), 6, this);
    m_lista->setObjectName(QStringLiteral("lstProblemas"));
    m_lista->setHorizontalHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Linha"), QStringLiteral("Campo"),
                                        QStringLiteral("Nome"), QStringLiteral("Valor"), QStringLiteral("Problema")});
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < int(resultado.problemas.size()); ++i) {
        const ProblemaEstrutura& p = resultado.problemas[size_t(i)];
        // A line or field number of zero or less shows as an empty cell rather than "0".
        const QStringList c{p.arquivo, p.linha > 0 ? QString::number(p.linha) : QString(),
                            p.campo > 0 ? QString::number(p.campo) : QString(), p.nomeCampo, p.valor, p.regra};
        for (int j = 0; j < c.size(); ++j)
            m_lista->setItem(i, j, new QTableWidgetItem(c[j]));
    }
    // Sized after the rows are filled so widths fit their text; the last column then stretches.
    m_lista->resizeColumnsToContents();
    l->addWidget(m_lista, 1);
    m_resumo = new QLabel(resumo(resultado), this);
    m_resumo->setObjectName(QStringLiteral("lblResumo"));
    l->addWidget(m_resumo);
    auto* bl = new QHBoxLayout;
    bl->addStretch(1);
    m_btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    m_btnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    bl->addWidget(m_btnImprimir);
    bl->addWidget(fechar);
    l->addLayout(bl);
    connect(m_btnImprimir, &QPushButton::clicked, this, &TFrmConferenciaLeiaute::imprimir);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

QString TFrmConferenciaLeiaute::textoImpressao() const
{
    // Every text value is HTML-escaped before it enters the markup, so a value such as "a<b&c"
    // prints literally instead of being parsed as tags; the numbers need no escaping.
    QString html = QStringLiteral("<h3>Conferência do Leiaute</h3><p>Pasta: %1</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr><th>Arquivo</th><th>Linha</th>"
                                  "<th>Campo</th><th>Nome</th><th>Valor</th><th>Problema</th></tr>")
                       .arg(QDir::toNativeSeparators(m_pasta).toHtmlEscaped());
    for (const ProblemaEstrutura& p : m_resultado.problemas)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                    .arg(p.arquivo.toHtmlEscaped(), p.linha > 0 ? QString::number(p.linha) : QString(),
                         p.campo > 0 ? QString::number(p.campo) : QString(), p.nomeCampo.toHtmlEscaped(),
                         p.valor.toHtmlEscaped(), p.regra.toHtmlEscaped());
    return html + QStringLiteral("</table><p>%1</p>").arg(resumo(m_resultado).toHtmlEscaped());
}

void TFrmConferenciaLeiaute::imprimir()
{
    QPrinter printer;
    QPrintDialog dlg(&printer, this);
    // Cancelling the print dialog prints nothing.
    if (dlg.exec() != QDialog::Accepted)
        return;
    QTextDocument doc;
    doc.setHtml(textoImpressao());
    doc.print(&printer);
}

ResultadoEstrutura conferirLeiaute(const QString& pasta, const LayoutRegistry& registro, QWidget* parent)
{
    // The range starts as 0..1 until the first callback sets the real total; the 300 ms minimum
    // duration keeps the window hidden for quick checks.
    QProgressDialog progresso(QStringLiteral("Conferindo os arquivos com o leiaute..."), QStringLiteral("Cancelar"), 0, 1, parent);
    progresso.setWindowTitle(QStringLiteral("Conferência do Leiaute"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(300);
    CancelFlag cancel{false};
    const ResultadoEstrutura r = verificarPasta(
        pasta, registro,
        [&](int feitos, int total, const QString& arquivo) {
            // A total of 0 is raised to 1 so the bar always has a non-empty range; for example,
            // feitos 0 of total 0 shows an empty bar.
            progresso.setMaximum(std::max(total, 1));
            progresso.setValue(feitos);
            if (!arquivo.isEmpty())
                progresso.setLabelText(QStringLiteral("Conferindo %1...").arg(arquivo));
            // Processing events here lets a click on Cancel register while the check runs on this
            // thread; the flag set below is passed to verificarPasta as its last argument.
            QApplication::processEvents();
            if (progresso.wasCanceled())
                cancel.store(true);
        },
        &cancel);
    progresso.close();
    // The order matters: unreadable is reported before cancelled, and cancelled before conforming,
    // so a cancelled partial run is never announced as fully conforming.
    if (!r.legivel)
        mostrar(parent, QStringLiteral("Atenção"), r.erro, Icone::Aviso);
    else if (r.cancelado)
        mostrar(parent, QStringLiteral("Aviso"), QStringLiteral("Conferência cancelada."), Icone::Informacao);
    else if (r.conforme())
        mostrar(parent, QStringLiteral("Aviso"),
                QStringLiteral("%1 arquivo(s) conferido(s): todas as linhas estão conformes ao leiaute.").arg(r.arquivos.size()),
                Icone::Informacao);
    else {
        // The list opens only when there are problems; exec blocks until it is closed, and r is
        // returned in every case.
        TFrmConferenciaLeiaute janela(r, pasta, parent);
        janela.exec();
    }
    return r;
}

} // namespace vestra::remessa
