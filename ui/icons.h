// The pictures of the workspace: the tree's node icons, drawn here as one small consistent set, and
// the action icons.
#pragma once

#include <QIcon>

#include "ui/action_rules.h"
#include "ui/node_kind.h"

namespace mv::ui {

QIcon NodeIconImage(NodeIcon icon);
// The icon of an action; a null icon for actions without a picture.
QIcon ActionIcon(ActionId id);

}  // namespace mv::ui
