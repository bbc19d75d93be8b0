/*
 * Feeds ReadTextTable short tables as strings and checks the result. The header row gives the
 * language keys after its first cell, and each later row adds its texts to one dictionary per
 * language. Error stays empty on success; on a fault it names the line, and the rows read before
 * it remain.
 */
#include "game/localization/TextTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Tarvik::Localization::ReadTextTable;
using Tarvik::Localization::TextTable;

TEST(TextTable, LineBreaksOfEveryKindReadTheSame) {
    const std::string lf = "id\ten\tde\ngo\tGo[enter]now\tLos\nstop\tStop\tHalt\n";
    const TextTable expected = ReadTextTable(lf);
    ASSERT_TRUE(expected.Error.empty());
    EXPECT_EQ(expected.LanguagesKeys, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(expected.Languages[0].at("go"), "Go\nnow");
    EXPECT_EQ(expected.Languages[1].at("go"), "Los");
    // Two rows give two entries; the header is not counted as one.
    EXPECT_EQ(expected.Languages[0].size(), 2u);

    for (const char* lineBreak : {"\r\n", "\r"}) {
        std::string text;
        // Each newline is swapped for the break under test, so a CR LF pair has to count as one
        // break, and a lone CR as one too.
        for (char c : lf)
            c == '\n' ? text += lineBreak : text += c;
        const TextTable table = ReadTextTable(text);
        EXPECT_TRUE(table.Error.empty());
        EXPECT_EQ(table.LanguagesKeys, expected.LanguagesKeys);
        EXPECT_EQ(table.Languages, expected.Languages) << "breaks of " << text.size() << " bytes";
    }
    // No break after the last row, and empty lines in between: the same dictionaries.
    EXPECT_EQ(ReadTextTable("id\ten\tde\n\ngo\tGo[enter]now\tLos\r\n\r\nstop\tStop\tHalt").Languages,
              expected.Languages);
}

TEST(TextTable, CellsAreTakenAsWritten) {
    const TextTable table = ReadTextTable(
        "id\ten\tde\n"
        "a[enter]b\tLine[enter]two\tZeile\n"  // the marker stays in an id
        "blank\t\tLeer\n"                     // an empty text is a text
        "short\tOnly English\n"               // no German entry
        "lonely\n"                            // an id without texts adds nothing
        "tabs\t\t\n");
    ASSERT_TRUE(table.Error.empty());
    EXPECT_EQ(table.Languages[0].at("a[enter]b"), "Line\ntwo");
    EXPECT_EQ(table.Languages[0].at("blank"), "");
    EXPECT_EQ(table.Languages[1].at("blank"), "Leer");
    EXPECT_TRUE(table.Languages[0].contains("short"));
    // A cell that is not there leaves no entry, while the empty German cell of tabs leaves one
    // with an empty text.
    EXPECT_FALSE(table.Languages[1].contains("short"));
    EXPECT_FALSE(table.Languages[0].contains("lonely"));
    EXPECT_EQ(table.Languages[1].at("tabs"), "");
}

TEST(TextTable, AFaultyRowStopsReadingAndKeepsWhatCameBefore) {
    const TextTable duplicate =
        ReadTextTable("id\ten\tde\nyes\tYes\tJa\nno\tNo\tNein\nyes\tSure\tKlar\nlate\tL\tS\n");
    EXPECT_EQ(duplicate.Error, "line 4: id \"yes\" already exists");
    EXPECT_EQ(duplicate.LanguagesKeys.size(), 2u);
    EXPECT_EQ(duplicate.Languages[0].at("yes"), "Yes");
    EXPECT_TRUE(duplicate.Languages[1].contains("no"));
    EXPECT_FALSE(duplicate.Languages[0].contains("late"));

    // A duplicate that only repeats in the first column is still a duplicate.
    EXPECT_FALSE(ReadTextTable("id\ten\tde\nok\tOK\nok\tOK\tOK\n").Error.empty());

    const TextTable overlong = ReadTextTable("id\ten\nyes\tYes\nno\tNo\tNein\nlate\tL\n");
    EXPECT_EQ(overlong.Error, "line 3: id \"no\" has 2 texts for 1 languages");
    EXPECT_TRUE(overlong.Languages[0].contains("yes"));
    // The whole row is dropped, not just the surplus cell: No would have fitted the en column.
    EXPECT_FALSE(overlong.Languages[0].contains("no"));
    EXPECT_FALSE(overlong.Languages[0].contains("late"));
}

}  // namespace
