// Demo data: funded debt, realizable assets, deposits, transfers and agreements.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillContabilDivida(db::Attachment& att, int ano, int escala)
{
    (void)att;
    (void)ano;
    (void)escala;
}

} // namespace vestra::demo
