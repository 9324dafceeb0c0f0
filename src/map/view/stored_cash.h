#pragma once

namespace lw {

class AbstractMineModel;
class IDisposer;
class Label;

// Keeps the label at the idle cash that waits in a closed mine. For any other mine it does nothing, and gives false.
bool FollowStoredCash(IDisposer& owner, const AbstractMineModel& mine, Label& label);

}  // namespace lw
