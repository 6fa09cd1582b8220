// A whole exercise of the demo municipality run through the command line in
// the order an accountant follows it: the opening, then month after month the
// sequence update, the checker, the generation and the package, a daily
// package in each quarter, the executive's procurement resend, and the
// closing, for each of the three entities.
//
// One run of the year is shared by every case below; each case checks one
// property of it: how every step ended, the running numbers across months,
// where the lock stands, that every file is whole, and that running a month
// again brings nothing new.
#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "demo/DemoBuilder.h"
#include "support/CliRunner.h"
#include "support/Falhas.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace vestra;
using namespace vestra::test;

namespace {

constexpr int kAno = 2017;

struct Passo {
    QString nome;        // "001-gerar-05"
    QStringList args;    // after --ini
    int esperado;        // highest exit status expected (0, or 1 for "with errors in the log")
    CliResult r;
};

QString mm(int m) { return QStringLiteral("%1").arg(m, 2, 10, QChar('0')); }
QString eee(int e) { return QStringLiteral("%1").arg(e, 3, 10, QChar('0')); }

class Ano : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir();
        demo::DemoOptions o;
        o.pasta = s_dir->filePath("inst");
        s_demo = demo::buildDemo(o);
        s_saida = s_dir->filePath("saida");
        QElapsedTimer t;
        t.start();
        for (int e = 1; e <= 3; ++e)
            exercicio(e);
        s_duracao = t.elapsed();
    }
    static void TearDownTestSuite() { delete s_dir; }

    static CliResult rodar(const QString& nome, const QStringList& args, int esperado)
    {
        Passo p{nome, args, esperado, runCli(QStringList{"--ini", s_demo.iniPath} + args)};
        s_passos.push_back(p);
        return p.r;
    }
    static QString pastaDe(const QString& periodo) { return s_saida + "/" + periodo; }

    // The lock month of an entity as the lock listing shows it ("00" when
    // there is none or it is the previous exercise's).
    static QString travaDe(int e)
    {
        const CliResult r = runCli({"--ini", s_demo.iniPath, "trava", "listar"});
        for (const QString& linha : r.out.split('\n'))
            if (linha.startsWith(eee(e) + " "))
                return linha.section('|', 2).trimmed().left(2);
        return QString();
    }
    static void destravar(int e, const QString& mes)
    {
        rodar(eee(e) + "-destrava-" + mes, {"trava", "definir", "--entidade", QString::number(e), "--mes", mes, "--confirmar"}, 0);
    }

    static void exercicio(int e)
    {
        const QString E = QString::number(e), P = eee(e);
        // The opening: its journal, its files and its package. Its run
        // closes January when the files carry errors, and January is still
        // to be numbered: the user moves the lock back.
        rodar(P + "-seq-abertura", {"sequencias", "--entidade", E, "--mes", "01", "--remessa", "abertura", "--opcoes", "diario"}, 0);
        rodar(P + "-gerar-abertura", {"gerar", "--entidade", E, "--mes", "01", "--remessa", "abertura", "--pasta", pastaDe(P + "-abertura")}, 1);
        rodar(P + "-pacote-abertura", {"pacote", "--entidade", E, "--remessa", "abertura", "--pasta", pastaDe(P + "-abertura"),
                                       "--mesmo-com-erros"}, 0);
        s_travas[P + "-abertura"] = travaDe(e);
        if (travaDe(e) != "00")
            destravar(e, "00");

        for (int m = 1; m <= 12; ++m) {
            const QString M = mm(m), pasta = pastaDe(P + "-" + M);
            rodar(P + "-seq-" + M, {"sequencias", "--entidade", E, "--mes", M, "--todas"}, 0);
            if (e == 1 && m == 6) {
                // Numbering a month twice gives the same numbers.
                s_eventosAntes = eventosDoMes(e, M);
                rodar(P + "-seq-" + M + "-de-novo", {"sequencias", "--entidade", E, "--mes", M, "--todas"}, 0);
            }
            rodar(P + "-verificar-" + M, {"verificar", "--entidade", E, "--mes", M}, 1);
            rodar(P + "-gerar-" + M, {"gerar", "--entidade", E, "--mes", M, "--pasta", pasta}, 1);
            s_travas[P + "-" + M] = travaDe(e);
            if (e == 1 && m == 6) {
                // The month generated again, after its marks were kept.
                rodar(P + "-gerar-" + M + "-de-novo", {"gerar", "--entidade", E, "--mes", M, "--pasta", pastaDe(P + "-" + M + "-de-novo")}, 1);
            }
            // Every line read back against its layout; a month holding a line
            // out of layout (the demo's deliberately wrong tender lot) cannot be
            // packaged, whatever --mesmo-com-erros says.
            const bool conforme = rodar(P + "-validar-" + M, {"validar", "--pasta", pasta}, 1).exitCode == 0;
            if (!conforme)
                s_recusados << P + "-pacote-" + M;
            rodar(P + "-pacote-" + M, {"pacote", "--entidade", E, "--mes", M, "--pasta", pasta, "--mesmo-com-erros"}, conforme ? 0 : 2);
            if (m % 3 == 2) {
                const QString de = QStringLiteral("01/%1/%2").arg(M).arg(kAno), ate = QStringLiteral("10/%1/%2").arg(M).arg(kAno);
                rodar(P + "-diario-" + M, {"diario", "--entidade", E, "--de", de, "--ate", ate, "--pasta", pastaDe(P + "-diario-" + M)}, 1);
            }
            // The executive's procurement resend: May's holds a process.
            if (e == 1 && m == 5)
                rodar(P + "-reenvio-" + M, {"gerar", "--entidade", E, "--mes", M, "--remessa", "reenvio-licitacao", "--pasta",
                                            pastaDe(P + "-reenvio-" + M)}, 1);
        }

        // The closing: December is closed by its own generation, and the
        // closing's journal (period 13) comes after it.
        s_travas[P + "-antes-do-encerramento"] = travaDe(e);
        destravar(e, "11");
        rodar(P + "-seq-encerramento", {"sequencias", "--entidade", E, "--mes", "12", "--remessa", "encerramento", "--opcoes", "diario"}, 0);
        rodar(P + "-gerar-encerramento", {"gerar", "--entidade", E, "--mes", "12", "--remessa", "encerramento", "--pasta",
                                          pastaDe(P + "-encerramento")}, 1);
        rodar(P + "-pacote-encerramento", {"pacote", "--entidade", E, "--remessa", "encerramento", "--pasta",
                                           pastaDe(P + "-encerramento"), "--mesmo-com-erros"}, 0);
        s_travas[P + "-encerramento"] = travaDe(e);
        // A closing without errors in its files leaves the lock where the
        // user moved it: the user closes December again.
        if (s_travas[P + "-encerramento"] != "12")
            rodar(P + "-trava-12", {"trava", "definir", "--entidade", E, "--mes", "12", "--confirmar"}, 0);
        s_travas[P + "-fim"] = travaDe(e);
    }

    static std::unique_ptr<db::Attachment> abrir()
    {
        db::ConnectionParams p;
        p.database = s_demo.baseAtual;
        p.user = QStringLiteral("SYSDBA");
        return std::make_unique<db::Attachment>(p);
    }

    // The event tables' rows of one month of one entity, as text.
    static QStringList eventosDoMes(int e, const QString& mes)
    {
        auto att = abrir();
        db::Transaction tra(*att, db::Transaction::Mode::ReadOnly);
        QStringList out;
        const QString idpessoa = QString::number(1700 + e);
        for (const QString& t : tabelasNumeradas(*att, tra))
            for (const db::Row& r : db::queryAll(*att, tra, "SELECT * FROM " + t + " WHERE IDPESSOA = ? AND MES = ? ORDER BY CODIGO",
                                                 {idpessoa, mes})) {
                QStringList campos;
                for (int c = 0; c < r.columnCount(); ++c)
                    campos << r.text(c);
                out << t + ": " + campos.join('|');
            }
        return out;
    }

    // The program's event tables that carry one running number per entity
    // and exercise (CODIGO), with the month of each row.
    static QStringList tabelasNumeradas(db::Attachment& att, db::Transaction& tra)
    {
        QStringList out;
        for (const db::Row& r : db::queryAll(
                 att, tra,
                 "SELECT TRIM(R.RDB$RELATION_NAME) FROM RDB$RELATIONS R WHERE R.RDB$RELATION_NAME STARTING WITH 'PR_' "
                 "AND (SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
                 "AND F.RDB$FIELD_NAME IN ('CODIGO', 'IDPESSOA', 'MES', 'ANO')) = 4 ORDER BY 1"))
            out << r.text(0);
        return out;
    }

    static QTemporaryDir* s_dir;
    static demo::DemoResult s_demo;
    static QString s_saida;
    static std::vector<Passo> s_passos;
    static QStringList s_recusados; // packages refused for lines out of layout
    static std::map<QString, QString> s_travas;
    static QStringList s_eventosAntes;
    static qint64 s_duracao;
};
QTemporaryDir* Ano::s_dir = nullptr;
demo::DemoResult Ano::s_demo;
QString Ano::s_saida;
std::vector<Passo> Ano::s_passos;
QStringList Ano::s_recusados;
std::map<QString, QString> Ano::s_travas;
QStringList Ano::s_eventosAntes;
qint64 Ano::s_duracao = 0;

TEST_F(Ano, EveryStepEndsAsExpected)
{
    ASSERT_GT(s_passos.size(), 60u);
    for (const Passo& p : s_passos) {
        if (s_recusados.contains(p.nome)) {
            EXPECT_EQ(p.r.exitCode, 2) << p.nome.toStdString();
            EXPECT_TRUE(p.r.err.contains(QString::fromUtf8("fora do leiaute"))) << p.r.err.toStdString();
            continue;
        }
        EXPECT_TRUE(p.r.exitCode >= 0 && p.r.exitCode <= p.esperado)
            << p.nome.toStdString() << " ended with " << p.r.exitCode << "\n" << p.r.out.toStdString() << p.r.err.toStdString();
    }
    // Every month's sequence update ends with the updater's success message.
    for (const Passo& p : s_passos) {
        if (p.args.first() == "sequencias") {
            EXPECT_TRUE(p.r.out.contains(QString::fromUtf8("Atualização de Códigos Realizada com Sucesso"))) << p.nome.toStdString();
        }
    }
    std::printf("[ ano ] %zu steps in %lld ms\n", s_passos.size(), static_cast<long long>(s_duracao));
}

TEST_F(Ano, RunningNumbersGoOnFromMonthToMonthWithNoGapAndNoRepeat)
{
    auto att = abrir();
    db::Transaction tra(*att, db::Transaction::Mode::ReadOnly);
    const QStringList tabelas = tabelasNumeradas(*att, tra);
    ASSERT_TRUE(tabelas.contains("PR_DIARIOCONTABILIDADE"));
    int mesesComEventos = 0;
    for (const QString& t : tabelas) {
        for (int e = 1; e <= 3; ++e) {
            const QString idpessoa = QString::number(1700 + e);
            const auto linhas = db::queryAll(*att, tra,
                                             "SELECT MES, CODIGO FROM " + t + " WHERE IDPESSOA = ? AND ANO = ? ORDER BY MES, CODIGO",
                                             {idpessoa, kAno});
            int esperado = 1;
            QString mesAnterior;
            for (const db::Row& r : linhas) {
                const QString mes = r.text(0).trimmed();
                const int codigo = r.toInt(1);
                if (mes != mesAnterior)
                    ++mesesComEventos;
                // Each month starts right after the month before and numbers
                // its events one by one.
                ASSERT_EQ(codigo, esperado) << t.toStdString() << " of " << idpessoa.toStdString() << ", month " << mes.toStdString()
                                            << (mes != mesAnterior ? " (first of the month)" : "");
                ++esperado;
                mesAnterior = mes;
            }
            // The last number kept for the next month is the table's last.
            if (!linhas.empty() && t == "PR_DIARIOCONTABILIDADE") {
                const auto ult = db::queryAll(*att, tra,
                                              "SELECT MAX(ULTSEQ) FROM PR_SEQGERENCIA WHERE IDPESSOA = ? AND ANO = ? "
                                              "AND TABELA = 'DIARIOCONTABILIDADE'",
                                              {idpessoa, QString::number(kAno)});
                ASSERT_EQ(ult.size(), 1u);
                EXPECT_EQ(ult[0].toInt(0), esperado - 1) << idpessoa.toStdString();
            }
        }
    }
    // The year holds events well past the first quarter.
    EXPECT_GT(mesesComEventos, 3 * 12 * 3);
}

TEST_F(Ano, TheLockFollowsTheMonthsAndEndsInDecember)
{
    for (int e = 1; e <= 3; ++e) {
        const QString P = eee(e);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(s_travas[P + "-" + mm(m)], e == 2 && m < 12 ? QString("00") : mm(m))
                << P.toStdString() << " after month " << m;
        // The closing's run moves the lock only when its files carry errors.
        const auto enc = std::find_if(s_passos.begin(), s_passos.end(), [&](const Passo& p) { return p.nome == P + "-gerar-encerramento"; });
        ASSERT_NE(enc, s_passos.end());
        EXPECT_EQ(s_travas[P + "-encerramento"], enc->r.exitCode == 1 ? "12" : "11") << P.toStdString();
        EXPECT_EQ(s_travas[P + "-fim"], "12") << P.toStdString();
    }
    // The opening closes January when its files carry errors.
    EXPECT_EQ(s_travas["001-abertura"], "01");
}

TEST_F(Ano, EveryFileIsWholeAndEveryPeriodHasItsPackage)
{
    int arquivos = 0;
    QDirIterator it(s_saida, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        EXPECT_FALSE(it.fileName().startsWith('.')) << "temporary file left: " << caminho.toStdString();
        if (!caminho.endsWith(".txt"))
            continue;
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        ++arquivos;
        if (b.isEmpty())
            continue;
        // Whole records: every line ends with CR LF, and a last line left
        // without one (the layouts that write no final line break) has as
        // many fields as the first.
        const QList<QByteArray> linhas = b.split('\n');
        for (int i = 0; i + 1 < linhas.size(); ++i) {
            ASSERT_TRUE(linhas[i].endsWith('\r')) << caminho.toStdString() << ": line " << i + 1;
        }
        if (!linhas.last().isEmpty()) {
            EXPECT_EQ(linhas.last().count('|'), linhas.first().count('|')) << caminho.toStdString();
        }
    }
    EXPECT_GT(arquivos, 12 * 100);
    // One package per period beside the period folders: the opening (00),
    // every month and the closing (13).
    for (int e = 1; e <= 3; ++e)
        for (int periodo = 0; periodo <= 13; ++periodo) {
            const QString zip = QStringLiteral("%1/%2_%3%4.zip").arg(s_saida, eee(e)).arg(kAno).arg(mm(periodo));
            const bool recusado = s_recusados.contains(QStringLiteral("%1-pacote-%2").arg(eee(e), mm(periodo)));
            EXPECT_EQ(QFile::exists(zip), !recusado) << zip.toStdString();
        }
}

TEST_F(Ano, AMonthRunAgainBringsNothingNew)
{
    // Numbered twice, June holds the same events with the same numbers.
    EXPECT_FALSE(s_eventosAntes.isEmpty());
    EXPECT_EQ(eventosDoMes(1, "06"), s_eventosAntes);
    // Generated again, June writes the same files; a file can only lose the
    // rows the first run marked sent.
    const Arquivos primeira = lerPasta(pastaDe("001-06")), segunda = lerPasta(pastaDe("001-06-de-novo"));
    ASSERT_GT(primeira.size(), 100u);
    ASSERT_EQ(segunda.size(), primeira.size());
    int iguais = 0;
    for (const auto& [nome, bytes] : primeira) {
        const QByteArray& outra = segunda.at(nome);
        if (outra == bytes) {
            ++iguais;
            continue;
        }
        const QList<QByteArray> antes = bytes.split('\n');
        const QSet<QByteArray> conjunto(antes.begin(), antes.end());
        for (const QByteArray& linha : outra.split('\n'))
            EXPECT_TRUE(conjunto.contains(linha)) << nome.toStdString() << ": new line " << linha.left(80).toStdString();
    }
    EXPECT_GT(iguais, int(primeira.size()) - 10);
}

} // namespace
