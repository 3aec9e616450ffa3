/*
 * Supplies the wording of the program's help, which main builds before it looks at the command
 * line. The file names and the replacement rules described here are plain text, so a change to
 * them elsewhere in the program has to be made here by hand.
 */
#include "elemsync/help_text.hpp"

#include "platform/help_text.hpp"

namespace elemsync {

std::string HelpText() {
  // The named fields must stay in the order in which the help structure declares them. Adjacent
  // string pieces join without a separator, so each output line needs its own \n.
  return platform::ComposeHelp({
      .name = "elemsync",
      .summary = "The element-set updater: brings the element-set files you choose in a data\n"
                 "directory up to date from a newer master file (by satellite number, epoch and\n"
                 "element set number, with checksum and layout tests), keeps each old file as\n"
                 "NAME.BAK, and appends the master's sets of the satellites listed in\n"
                 "ELEMSYNC.CAT to per-satellite archives. A file is replaced only once the new\n"
                 "one is complete on disk.\n",
      .files = "  ELEMSYNC.CFG             the data directory DATA, the master file and which\n"
               "                           questions to ask (read, in the current directory)\n"
               "  ELEMSYNC.CAT             the satellites whose sets are archived (read)\n"
               "  master file              the newer element sets (read)\n"
               "  DATA/*.TLE               your element-set files (rewritten)\n"
               "  DATA/*.BAK               each file as it was before (written)\n"
               "  DATA/SATnnnnn.Dyy        per-satellite archives (appended to)\n",
      .doc_page = "elemsync.md",
      .demo = "elemsync",
  });
}

}  // namespace elemsync
