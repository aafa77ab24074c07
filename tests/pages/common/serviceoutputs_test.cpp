// The service outputs: the running light switches every output in turn on and off again,
// step 32 followed by step 1, and an output switched on by hand toggled off and on; an
// output stays pending until the device answers the frame that switched it.
#include "pages/common/serviceoutputs.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

namespace vc::test {
namespace {

struct Switch {
    int output;
    bool on;
    bool operator==(const Switch &) const = default;
};

class RunningLight : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGuiApp();
        ServiceOutputs::Hooks hooks;
        hooks.mayStart = [] { return true; };
        hooks.runActive = [] { return false; };
        hooks.selected = [] { return RunBinding{0, QStringLiteral("127.0.0.9"), 2004, 64}; };
        hooks.confirm = [] { return true; };
        hooks.send = [this](const RunBinding &, int n, bool on) { sent.append({n, on}); };
        hooks.show = [](int) {};
        outputs = std::make_unique<ServiceOutputs>(16, hooks, nullptr);
    }

    QVector<Switch> sent;
    std::unique_ptr<ServiceOutputs> outputs;
};

TEST_F(RunningLight, StepsToggleEachOutputTwiceAndWrapAfterStep32)
{
    outputs->startLight();
    outputs->setLightInterval(1);
    ASSERT_TRUE(waitUntil([this] { return sent.size() >= 34; }));
    outputs->switchAllOff();
    for (int step = 1; step <= 34; ++step) {
        const int t = (step - 1) % 32 + 1; // step 33 is step 1 again
        const Switch expected{(t + 1) / 2, t % 2 == 1};
        EXPECT_EQ(sent.at(step - 1), expected) << "step " << step;
    }
    EXPECT_EQ(sent.last(), (Switch{ServiceOutputs::kAllOutputs, false}));
}

TEST_F(RunningLight, OutputSwitchedOnByHandGoesOffAndOnAgainAtItsSteps)
{
    outputs->click(3);
    ASSERT_TRUE(outputs->isOn(3));
    outputs->startLight();
    outputs->setLightInterval(1);
    ASSERT_TRUE(waitUntil([this] { return sent.size() >= 7; }));
    outputs->switchAllOff();
    // The click, then steps 1..6: outputs 1, 2 on and off, output 3 off and on.
    const QVector<Switch> expected = {{3, true}, {1, true}, {1, false}, {2, true}, {2, false}, {3, false}, {3, true}};
    EXPECT_EQ(sent.mid(0, 7), expected);
}

// The device's answer 63/70 need not repeat what was switched: each answer settles the
// oldest frame still unanswered, and an output switched again meanwhile waits for its own.
TEST_F(RunningLight, AnswerClearsPendingWhateverItRepeats)
{
    const struct {
        const char *what;
        QVector<int> clicks;
        int answers;
        QVector<int> pending; // outputs still pending afterwards
    } rows[] = {
        {"one click, one answer", {3}, 1, {}},
        {"one click, no answer yet", {3}, 0, {3}},
        {"two outputs, first answered", {3, 5}, 1, {5}},
        {"same output twice, first answered", {3, 3}, 1, {3}},
        {"same output twice, both answered", {3, 3}, 2, {}},
        {"more answers than frames", {4}, 3, {}},
    };
    for (const auto &row : rows) {
        SetUp();
        for (int n : row.clicks)
            outputs->click(n);
        for (int i = 0; i < row.answers; ++i)
            outputs->acknowledged();
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(outputs->isPending(n), row.pending.contains(n)) << row.what << ", output " << n;
    }
}

} // namespace
} // namespace vc::test
