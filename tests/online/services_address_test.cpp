/*
 * Pins down three text formats the game exchanges with its score server or keeps for itself: the
 * server's address, URL path segments, and a stored solution. An address goes through
 * ParseServicesAddress, which yields either a normalised base or nothing plus an error text. A
 * solution goes through Encode and back through Decode, which must refuse text that departs from
 * the format. The cases share no state, so they can run in any order.
 */
#include "session/services_address.h"

#include <gtest/gtest.h>

#include "session/services_records.h"

namespace qv {
namespace {

TEST(ServicesAddress, TakesAServerOnThisMachineOverHttpAndAnyOtherOverHttpsOnly) {
    struct Case {
        const char* url;
        const char* base;  // nullptr: refused
    };
    for (const Case& c : std::vector<Case>{
             {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
             {"http://localhost:8080/", "http://localhost:8080"},
             {"http://[::1]:9000/game/", "http://[::1]:9000/game"},
             {"https://scores.example.org", "https://scores.example.org:443"},
             {"https://scores.example.org:8443/quorvel", "https://scores.example.org:8443/quorvel"},
             {"http://scores.example.org", nullptr},  // the token would cross the network in clear
             {"http://10.0.0.2:8080", nullptr},
             {"ftp://127.0.0.1", nullptr},
             {"127.0.0.1:8080", nullptr},
             {"http://127.0.0.1:0", nullptr},
             {"http://127.0.0.1:65536", nullptr},
             {"http://127.0.0.1:80x", nullptr},
             {"http://user@127.0.0.1", nullptr},
             {"http://127.0.0.1/?q=1", nullptr},
             {"http://", nullptr},
             {"http://[::1", nullptr},
             {"http://exa mple", nullptr},
             {"http://127.255.0.254:80", "http://127.255.0.254:80"},
             // Only the loopback addresses themselves: a name that merely starts like one is anywhere.
             {"http://127.0.0.1.attacker.example:8740", nullptr},
             {"http://127.attacker.example", nullptr},
             {"http://localhost.attacker.example", nullptr},
             {"http://localhost.", nullptr},
             {"http://127.0.0.256", nullptr},
             {"http://127.1", nullptr},
             {"http://128.0.0.1", nullptr},
             {"http://[::2]", nullptr},
             {"http://[::ffff:127.0.0.1]", nullptr},
             {"http://LOCALHOST:8080", "http://localhost:8080"},
             {"http://[0:0:0:0:0:0:0:1]:9000", "http://[0:0:0:0:0:0:0:1]:9000"},
         }) {
        std::string error;
        const auto address = ParseServicesAddress(c.url, error);
        // The assertion comes first because Base() is read through the result; a refusal here ends
        // the test with the parser's error.
        if (c.base) {
            ASSERT_TRUE(address) << c.url << ": " << error;
            EXPECT_EQ(address->Base(), c.base);
        } else {
            EXPECT_FALSE(address) << c.url;
            EXPECT_FALSE(error.empty()) << c.url;
        }
    }
}

TEST(ServicesAddress, EncodesWhatIsNotSafeInAPathSegment) {
    EXPECT_EQ(EncodedForUrl("quorvel.level-041_~"), "quorvel.level-041_~");
    EXPECT_EQ(EncodedForUrl("a b/c?d&e#%"), "a%20b%2Fc%3Fd%26e%23%25");
    // Encoding works on bytes, not characters: one two-byte UTF-8 letter becomes two escapes.
    EXPECT_EQ(EncodedForUrl("\xC3\xA9"), "%C3%A9");
}

TEST(ServicesRecords, ASolutionReadsBackAndTextThatIsNotOneReadsAsNone) {
    const KeptSolution solution{"level-1", 3, "0123abcd", {{0, 0}, {12, -1}}, KeptSolution::State::Sent};
    const std::string text = ServicesRecords::Encode(solution);
    const auto back = ServicesRecords::Decode("level-1", text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->score, 3);
    EXPECT_EQ(back->submission, "0123abcd");
    EXPECT_EQ(back->moves, solution.moves);
    EXPECT_EQ(back->state, KeptSolution::State::Sent);
    // Each text breaks one part of "state score submission moves": a missing field, an unknown
    // state, a score that is no number, a wrong or dangling move separator, trailing text, or a
    // double space that leaves the submission empty.
    for (const char* bad : {"", "sent", "sent 3", "lost 3 id 0,0", "sent x id 0,0", "sent 3 id 0;0", "sent 3 id 0,0;",
                            "sent 3 id 0,0 extra", "sent 3  0,0"})
        EXPECT_FALSE(ServicesRecords::Decode("level-1", bad)) << bad;
}

TEST(ServicesRecords, SubmissionIdsAreFreshEachTime) {
    const std::string a = NewSubmissionId(), b = NewSubmissionId();
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

}  // namespace
}  // namespace qv
