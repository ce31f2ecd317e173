/*
 * Parses the command line, then runs the program with the resulting options.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    gn::app::Options options;
    int rc = gn::app::ParseCommandLine(argc, argv, options);
    // Zero exits here too; only a negative result goes on.
    if (rc >= 0) return rc;
    return gn::app::Run(options);
}
