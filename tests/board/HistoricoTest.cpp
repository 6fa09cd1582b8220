// The generation history file: records read back as written, a line broken
// by a crash or an edit reported and skipped, and a writer killed at any
// moment leaving only whole records.
#include "remessa/Historico.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vestra::remessa;

namespace {

RegistroHistorico exemplo(TipoRegistro tipo, Desfecho desfecho, int empresa)
{
    RegistroHistorico r;
    r.quando = QDateTime(QDate(2017, 2, 3), QTime(10, 11, 12));
    r.usuario = QStringLiteral("contador");
    r.empresa = empresa;
    r.idpessoa = QStringLiteral("1701");
    r.tipo = tipo;
    r.remessa = QStringLiteral("mensal");
    r.periodo = QStringLiteral("02");
    r.selecionados = 195;
    r.escritos = desfecho == Desfecho::Recusado ? 0 : 194;
    r.linhas = 1234567890123;
    r.errosPorModulo = {{QStringLiteral("CAD"), 3}, {QStringLiteral("CON"), 7}};
    r.errosPorArquivo = {{QStringLiteral("PessoaAM"), 3}, {QStringLiteral("Empenho"), 7}};
    r.desfecho = desfecho;
    r.duracaoMs = 4321;
    r.pasta = QStringLiteral("/remessas/001/201702/");
    r.mensagem = desfecho == Desfecho::Recusado ? QStringLiteral("Selecione uma Entidade.\n\"aspas\" | barra") : QString();
    if (tipo == TipoRegistro::Pacote) {
        r.pacote = QStringLiteral("/remessas/001/001_201702.zip");
        r.sha256 = QString(64, QChar('a'));
    }
    if (tipo == TipoRegistro::Diario) {
        r.periodo.clear();
        r.de = QDate(2017, 1, 1);
        r.ate = QDate(2017, 1, 31);
    }
    return r;
}

void esperarIgual(const RegistroHistorico& a, const RegistroHistorico& b)
{
    EXPECT_EQ(registroEmJson(a), registroEmJson(b));
    EXPECT_EQ(a.quando, b.quando);
    EXPECT_EQ(a.tipo, b.tipo);
    EXPECT_EQ(a.desfecho, b.desfecho);
    EXPECT_EQ(a.linhas, b.linhas);
    EXPECT_EQ(a.errosPorArquivo, b.errosPorArquivo);
    EXPECT_EQ(a.de, b.de);
    EXPECT_EQ(a.mensagem, b.mensagem);
    EXPECT_EQ(a.totalErros(), b.totalErros());
}

QByteArray ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void acrescentar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(dados);
}

} // namespace

TEST(Historico, EveryKindAndOutcomeReadsBackAsWritten)
{
    QTemporaryDir dir;
    const QString caminho = caminhoHistorico(dir.path(), QStringLiteral("2017"));
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("historico_2017.jsonl")));
    EXPECT_TRUE(lerHistorico(caminho).registros.empty()) << "no history yet is an empty history";
    std::vector<RegistroHistorico> escritos;
    for (TipoRegistro t : {TipoRegistro::Gerar, TipoRegistro::Diario, TipoRegistro::Verificar, TipoRegistro::Pacote})
        for (Desfecho d : {Desfecho::Sucesso, Desfecho::ComErros, Desfecho::Recusado, Desfecho::Falhou, Desfecho::Cancelado}) {
            escritos.push_back(exemplo(t, d, int(escritos.size()) + 1));
            QString erro;
            ASSERT_TRUE(anexarHistorico(caminho, escritos.back(), &erro)) << erro.toStdString();
        }
    const LeituraHistorico l = lerHistorico(caminho);
    EXPECT_TRUE(l.problemas.isEmpty()) << l.problemas.join('\n').toStdString();
    ASSERT_EQ(l.registros.size(), escritos.size());
    for (size_t i = 0; i < escritos.size(); ++i)
        esperarIgual(l.registros[i], escritos[i]);
    EXPECT_EQ(ler(caminho).count('\n'), qsizetype(escritos.size())) << "one record per line";
}

TEST(Historico, UnreadableAndHalfWrittenLinesAreReportedAndSkipped)
{
    QTemporaryDir dir;
    const QString caminho = caminhoHistorico(dir.path(), QStringLiteral("2017"));
    ASSERT_TRUE(anexarHistorico(caminho, exemplo(TipoRegistro::Gerar, Desfecho::Sucesso, 1)));
    acrescentar(caminho, "isto nao e um registro\n{\"tipo\":\"gerar\"}\n");
    ASSERT_TRUE(anexarHistorico(caminho, exemplo(TipoRegistro::Pacote, Desfecho::Sucesso, 2)));
    // A writer that died in the middle of its line: the next record must
    // still start on a line of its own.
    const QByteArray inteiro = registroEmJson(exemplo(TipoRegistro::Verificar, Desfecho::ComErros, 3));
    acrescentar(caminho, inteiro.left(inteiro.size() / 2));
    ASSERT_TRUE(anexarHistorico(caminho, exemplo(TipoRegistro::Diario, Desfecho::Cancelado, 4)));
    // And one that died before its line end, at the end of the file.
    acrescentar(caminho, inteiro);

    const LeituraHistorico l = lerHistorico(caminho);
    ASSERT_EQ(l.registros.size(), 3u) << l.problemas.join('\n').toStdString() << ler(caminho).toStdString();
    EXPECT_EQ(l.registros[0].empresa, 1);
    EXPECT_EQ(l.registros[1].empresa, 2);
    EXPECT_EQ(l.registros[2].empresa, 4);
    ASSERT_EQ(l.problemas.size(), 4) << l.problemas.join('\n').toStdString();
    for (int linha : {2, 3, 5, 7})
        EXPECT_TRUE(l.problemas.join('\n').contains(QStringLiteral("linha %1:").arg(linha))) << linha;
}

TEST(Historico, AWriterKilledAtAnyMomentLeavesOnlyWholeRecords)
{
    QTemporaryDir dir;
    const QString caminho = caminhoHistorico(dir.path(), QStringLiteral("2017"));
    RegistroHistorico grande = exemplo(TipoRegistro::Gerar, Desfecho::ComErros, 1);
    for (int i = 0; i < 40; ++i)
        grande.errosPorArquivo[QStringLiteral("Arquivo%1").arg(i)] = i;
    for (int rodada = 0; rodada < 3; ++rodada) {
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            for (;;)
                anexarHistorico(caminho, grande);
        }
        usleep(useconds_t(30000 + rodada * 20000));
        kill(filho, SIGKILL);
        int status = 0;
        waitpid(filho, &status, 0);
    }
    // The one write of a record is all or nothing, but for the kernel's
    // rare short write on a fatal signal: such a line would be reported and
    // skipped, never read as a record, and never glue onto the next one.
    const LeituraHistorico l = lerHistorico(caminho);
    EXPECT_LE(l.problemas.size(), 3) << l.problemas.join('\n').toStdString();
    ASSERT_GT(l.registros.size(), 3u);
    for (const RegistroHistorico& r : l.registros)
        EXPECT_EQ(r.errosPorArquivo.size(), grande.errosPorArquivo.size());
}
