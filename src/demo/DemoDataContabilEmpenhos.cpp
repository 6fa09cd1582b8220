// Demo data: what the commitment, liquidation, payment and per-diem files read.
#include "demo/DemoBuilder.h"

#include "db/Attachment.h"
#include "db/Statement.h"
#include "db/Transaction.h"

namespace vestra::demo {

void fillContabilEmpenhos(db::Attachment& att, int ano, int escala)
{
    (void)att;
    (void)ano;
    (void)escala;
}

} // namespace vestra::demo
