/*
 * Checks which arguments CommandLine::Handle answers itself, on which stream and with what exit
 * code. Call runs Handle against two string streams and packs the result into an Outcome, whose
 * empty code means that the program should go on. The two constants differ in their last
 * constructor argument: with it true, kTool accepts operands that kProgram refuses.
 */
#include "platform/command_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace platform {
namespace {

struct Outcome {
  std::optional<int> code;
  std::string out, err;
};

Outcome Call(const CommandLine& cl, std::vector<std::string> args) {
  std::ostringstream out, err;
  Outcome o;
  o.code = cl.Handle(args, out, err);
  o.out = out.str();
  o.err = err.str();
  return o;
}

const CommandLine kProgram{"prog", "prog: does things\n"};
const CommandLine kTool{"tool", "usage: tool FILE\n", true};

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
  Outcome help = Call(kProgram, {"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, "prog: does things\n");
  EXPECT_EQ(help.err, "");

  // The option is found even behind an operand.
  Outcome version = Call(kTool, {"FILE", "--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "tool " + std::string(ProjectVersion()) + "\n");
  EXPECT_NE(ProjectVersion(), "");
}

TEST(CommandLine, NoArgumentsGoesOn) {
  EXPECT_EQ(Call(kProgram, {}).code, std::nullopt);
  EXPECT_EQ(Call(kTool, {"A", "-o", "B"}).code, std::nullopt);
  // After "--" a tool's operand may look like an option.
  EXPECT_EQ(Call(kTool, {"--", "--help"}).code, std::nullopt);
}

TEST(CommandLine, AProgramWithoutArgumentsRefusesAnyWithTheHint) {
  Outcome o = Call(kProgram, {"--frobnicate"});
  EXPECT_EQ(o.code, kExitUsageError);
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(o.err,
            "prog: unknown option '--frobnicate'\nTry 'prog --help' for more information.\n");
  // A plain word is refused too, but worded differently from an unknown option.
  EXPECT_EQ(Call(kProgram, {"FILE"}).err,
            "prog: unexpected argument 'FILE'\nTry 'prog --help' for more information.\n");
}

}  // namespace
}  // namespace platform
