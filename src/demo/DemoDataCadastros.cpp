#include "demo/DemoBuilder.h"

namespace vestra::demo {

void fillCadastros(db::Attachment&, int, int) {}

} // namespace vestra::demo
