#pragma once
// The platform of a run without a terminal, such as an export: the
// machine's files and clock, as on the terminal. It has no keyboard, no speaker and no printer, and its screen
// is never shown: a run on it must not wait for a key, and a job for the
// printer fails.
#include <string>

#include "platform/machine_platform.h"

namespace se {

class HeadlessPlatform : public MachinePlatform {
public:
    std::optional<Key> pollKey() override { return std::nullopt; }
    // No key can ever come: the run ends rather than wait for ever.
    Key waitKey() override;
    void beep() override {}
    PrintResult printJob(const std::vector<PrintPage>& pages, const std::function<void()>& whileSlow) override;
    void pauseSeconds(int) override {}
};

}  // namespace se
