#include "demo/DemoBuilder.h"

namespace vestra::demo {

void fillSequencias(db::Attachment&, int, int) {}

} // namespace vestra::demo
