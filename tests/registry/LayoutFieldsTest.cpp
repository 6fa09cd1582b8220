// Every layout, monthly and daily, says what each of its lines holds: every
// field with a name, a kind the court knows and a positive width, the
// layout's name unique in its registry.
#include "daily/Diario.h"
#include "remessa/Layout.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vestra;
using namespace vestra::remessa;

namespace {

void esperarDeclarados(const LayoutRegistry& registro, const char* qual)
{
    ASSERT_FALSE(registro.layouts().empty()) << qual;
    QSet<QString> nomes;
    for (const Layout& l : registro.layouts()) {
        const std::string nome = std::string(qual) + " " + l.name.toStdString();
        EXPECT_FALSE(nomes.contains(l.name)) << nome << ": nome repetido";
        nomes.insert(l.name);
        EXPECT_FALSE(l.fields.empty()) << nome << ": nenhum campo declarado";
        int obrigatorios = 0;
        for (size_t i = 0; i < l.fields.size(); ++i) {
            const FieldSpec& f = l.fields[i];
            EXPECT_TRUE(isFieldKind(f.kind)) << nome << " campo " << i + 1 << ": tipo '" << f.kind.toStdString() << "'";
            EXPECT_GT(f.width, 0) << nome << " campo " << i + 1;
            EXPECT_FALSE(f.label().isEmpty()) << nome << " campo " << i + 1 << ": sem nome";
            EXPECT_TRUE(f.compute || !f.column.isEmpty()) << nome << " campo " << i + 1 << ": sem origem";
            EXPECT_GE(f.group, 0) << nome << " campo " << i + 1;
            obrigatorios += f.group == 0;
        }
        EXPECT_GT(obrigatorios, 0) << nome << ": só campos opcionais";
    }
}

TEST(LayoutFields, EveryMonthlyLayoutDeclaresEveryField) { esperarDeclarados(LayoutRegistry::instance(), "mensal"); }

TEST(LayoutFields, EveryDailyLayoutDeclaresEveryField) { esperarDeclarados(daily::layoutsDiarios(), "diario"); }

} // namespace
