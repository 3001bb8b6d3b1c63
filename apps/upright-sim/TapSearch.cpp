#include "apps/upright-sim/TapSearch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <sstream>

#include "apps/upright-sim/ForkedRun.h"
#include "apps/upright-sim/TapPlayer.h"
#include "game/gameplay/BottleControl.h"

namespace upright::sim {
namespace {

// Tap times are kept on a grid of 10 ms, so solutions read well.
constexpr double TIME_GRID = 0.01;
// Delays of a second tap after the first, in seconds: the flight lasts about 0.89 s.
constexpr double SECOND_TAP_FIRST = 0.06;
constexpr double SECOND_TAP_LAST = 0.84;
constexpr double SECOND_TAP_STEP = 0.02;
// With the pickup's third kick: second kicks from this long after the first, every third delay of them.
constexpr double THIRD_AFTER_SECOND_FROM = 0.5;
constexpr std::size_t THIRD_AFTER_EVERY = 3;
// Later first taps tried when the earliest one leads nowhere (props may move while the bottle rests).
constexpr double WAITS[] = {0.0, 0.6};
// On a mover the take-off point travels with the ride: kicks are tried along one pass of a sliding or lifting
// board (2 to 3.5 s) and through a skateboard's or a car's drive.
constexpr double RIDE_WAITS[] = {0.0, 0.3, 0.6, 0.9, 1.2, 1.6, 2.0, 2.5, 3.0, 3.5};
// A landing must carry the bottle at least this far to count as a step forward.
constexpr float MIN_ADVANCE = 0.2f;
// Landings on one surface closer than this are one spot: the next kick from either goes alike. Farther
// apart they are kept both, as a long top often reaches the next piece only from its near end.
constexpr float SAME_SPOT = 0.3f;
// A resting bottle: it stands (StepSample::Stands, on furniture or riding a mover) this many physics steps.
constexpr int REST_STEPS = 5;
// Still but not upright this long: it lies on its side, which is no landing.
constexpr int TILTED_STEPS = 25;
// A try is abandoned this long after its last tap.
constexpr double TRY_SECONDS = 5.0;
// The next tap comes this long after the latest rest of the variants, so even 40 ms early it finds the
// bottle resting.
constexpr double REST_MARGIN = 0.1;
constexpr int MAX_KICKS = 80;
// Options that also hold with their taps moved this many times the slack, and land at least WIDE_FLIP_SPARE
// seconds after their flip is done, come first.
constexpr double WIDE_SLACK_SHARE = 1.75;
constexpr double WIDE_FLIP_SPARE = 0.06;
// A landing's flip spare when it has none.
constexpr double NO_LANDING = 1e9;
// A proof moves one tap and keeps every later one: a moved second tap leaves the bottle a little aside on its
// surface for the rest of the level. Drifts below this are noise of the rest itself.
constexpr float MIN_DRIFT = 0.005f;
// One frame of the game: taps take effect on frames.
constexpr double FRAME_SECONDS = 1.0 / 60.0;
// Landing spreads closer than this are alike.
constexpr float SPREAD_ALIKE = 0.01f;

// The first grid time at or after t, rounded so it prints as written.
double OnGrid(double t) {
    const double steps = std::ceil(t / TIME_GRID - 1e-6);
    return std::round(steps * TIME_GRID * 1000.0) / 1000.0;
}

// How far aside of where the search's taps leave it a person's earlier taps may leave the bottle: as far as
// one of them moved by the slack (largest), and as far as all of them off at once (accumulated).
struct Drift {
    float largest = 0;
    float accumulated = 0;
};

// Where a try ended.
struct Landing {
    Outcome outcome = Outcome::Undecided;
    bool rested = false;
    double restTime = 0;
    float x = 0;
    float progress = 0;
    std::int64_t support = 0;
    // It landed on a prop that tipped, fell or threw it off before it could rest: the landing is the
    // decision point.
    bool brief = false;
    // Seconds the flip was done before the bottle touched down, the least over the try's landings: a landing
    // close to the flip's end tilts when a person's taps come a little late.
    double flipSpare = NO_LANDING;

    // Won, resting upright on a surface, or landed on a prop that then moves it off.
    bool Safe() const {
        return outcome == Outcome::Won || (outcome == Outcome::Undecided && rested) || brief;
    }
    // Two tries that end alike: both won, or both resting (or both landed a moment) on the same surface.
    bool SameAs(const Landing& other) const {
        if (outcome == Outcome::Won || other.outcome == Outcome::Won) {
            return outcome == other.outcome;
        }
        return Safe() && other.Safe() && support == other.support && brief == other.brief;
    }
};

std::string Encode(const Landing& l) {
    std::ostringstream out;
    out.precision(17);
    out << static_cast<int>(l.outcome) << ' ' << l.rested << ' ' << l.restTime << ' ' << l.x << ' '
        << l.progress << ' ' << l.support << ' ' << l.brief << ' ' << l.flipSpare;
    return out.str();
}

std::optional<Landing> Decode(const std::string& text) {
    std::istringstream in(text);
    Landing l;
    int outcome = 0;
    if (!(in >> outcome >> l.rested >> l.restTime >> l.x >> l.progress >> l.support >> l.brief >>
          l.flipSpare)) {
        return std::nullopt;
    }
    l.outcome = static_cast<Outcome>(outcome);
    return l;
}

// Plays taps from where the session stands until the level ends or the bottle rests after the last tap.
Landing PlayToRest(LevelSession& session, const std::vector<double>& taps, bool untilStand = false) {
    int still = 0;
    int tilted = 0;
    Landing landing;
    struct Stand {
        double time;
        float x;
        std::int64_t support;
        bool onBody;
    };
    std::optional<Stand> stood;
    const double lastTap = taps.empty() ? session.LevelTime() : taps.back();
    const StepSample start = session.Sample();
    int kickFrame = start.kickFrame;
    bool inAir = start.inAir;
    double kicked = start.time;
    session.SetStepListener([&](const StepSample& s) {
        // A launcher's kick counts as a player's: its flip must be done before the landing too.
        if (s.kickFrame != kickFrame) {
            kicked = s.time;
        }
        if (inAir && !s.inAir && !landing.rested && BottleControl::Instance() != nullptr) {
            landing.flipSpare =
                std::min(landing.flipSpare, s.time - kicked - BottleControl::Instance()->FlipDuration());
        }
        kickFrame = s.kickFrame;
        inAir = s.inAir;
        if (s.time + 1e-6 < lastTap || landing.rested) {
            return;
        }
        still = s.Stands() ? still + 1 : 0;
        tilted = s.Still() && !s.Upright() ? tilted + 1 : 0;
        // The landing itself, upright or not: on a board that tips under it the bottle never stands still.
        if (!stood && s.hasBottle && !s.inAir) {
            stood = Stand{s.time, s.x, session.SupportId(), session.SupportIsBody()};
        }
        if (still == 1) {
            landing.restTime = s.time;
        }
        if (still >= REST_STEPS) {
            landing.rested = true;
        }
    });
    const PlayResult played = PlayOn(session, taps, lastTap + TRY_SECONDS, [&] {
        return landing.rested || tilted >= TILTED_STEPS || (untilStand && stood);
    });
    session.SetStepListener({});
    landing.outcome = played.outcome;
    // A tap the game refused (over the flip limit) is no way on: a person's tap always kicks.
    const bool refused = played.kicks < static_cast<int>(taps.size());
    if (landing.outcome != Outcome::Undecided || refused) {
        landing.rested = false;
    }
    const StepSample now = session.Sample();
    landing.x = now.x;
    landing.progress = now.progress;
    landing.support = landing.rested ? session.SupportId() : 0;
    // It landed on a prop that then tipped, fell or threw it off: a person kicks right there.
    if (!landing.rested && landing.outcome != Outcome::Won && !refused && stood && stood->onBody) {
        landing.brief = true;
        landing.restTime = stood->time;
        landing.x = stood->x;
        landing.support = stood->support;
    }
    return landing;
}

// One decision point: a world with the bottle standing (or just landed on a prop that will not let it rest),
// and the taps that brought it there.
class Explorer {
public:
    Explorer(LevelSession& session, const SearchSettings& settings)
        : m_Session(session), m_Settings(settings),
          m_Deadline(std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(settings.budgetSeconds))) {}

    SearchResult& Result() { return m_Result; }

    // Searches on from here; true with the whole tap list in Result() when a win was found. `drift` is how
    // far aside a person's earlier taps can leave the bottle here.
    bool Explore(const std::vector<double>& prefix, double earliest, const Drift& drift) {
        const StepSample here = m_Session.Sample();
        if (here.progress >= m_Result.furthestProgress) {
            m_Result.furthestProgress = here.progress;
            m_Result.furthestX = here.x;
        }
        if (static_cast<int>(prefix.size()) >= MAX_KICKS) {
            m_Result.note = "too many kicks";
            return false;
        }
        const bool riding = here.Carried();
        for (const double wait :
             riding ? std::span<const double>(RIDE_WAITS) : std::span<const double>(WAITS)) {
            if (OutOfTime()) {
                m_Result.note = "out of search time";
                return false;
            }
            std::vector<Option> options = OptionsAt(OnGrid(earliest + wait), here.x, drift);
            if (options.empty()) {
                continue;
            }
            for (const Option& option : options) {
                if (option.landing.outcome == Outcome::Won) {
                    m_Result.taps = prefix;
                    m_Result.taps.insert(m_Result.taps.end(), option.taps.begin(), option.taps.end());
                    m_Result.found = true;
                    return true;
                }
            }
            int tried = 0;
            for (const Option& option : options) {
                if (tried++ >= m_Settings.branching || OutOfTime()) {
                    break;
                }
                if (Descend(prefix, option)) {
                    return true;
                }
            }
        }
        if (m_Result.note.empty()) {
            m_Result.note = "no safe landing leads on";
        }
        return false;
    }

private:
    struct Option {
        std::vector<double> taps;
        Landing landing;
        double latestRest = 0;
        // How far aside of this landing a person's earlier taps may leave the bottle.
        Drift drift;
        // How far aside its own taps leave it when a person makes them, each timed from its anchor.
        float spread = 0;
        // It lands alike from the bottle set aside by all earlier taps off at once.
        bool holds = true;
        // It also lands alike with its taps moved the wide slack: a margin for a person's taps all off at
        // once, which moves the bottle a little aside of where one moved tap leaves it.
        bool wide = false;
    };

    bool OutOfTime() const { return std::chrono::steady_clock::now() > m_Deadline; }

    // Plays taps in a forked copy, the bottle first moved `nudge` aside.
    std::optional<Landing> Try(const std::vector<double>& taps, float nudge = 0) {
        ++m_Result.probes;
        const auto text = RunForked([&] {
            if (nudge != 0) {
                m_Session.NudgeBottle(nudge);
            }
            return Encode(PlayToRest(m_Session, taps));
        });
        return text ? Decode(*text) : std::nullopt;
    }

    // The same taps with each moved by the slack either way, one at a time, all end alike, and so do they
    // as a person makes them (a tap off and every later one with it) and from the bottle left drift.largest
    // aside by a moved earlier tap; whether they also do from drift.accumulated aside (all earlier taps off
    // at once) is noted, or required with DriftCheck::Accumulated. Notes the latest rest among them, the
    // option's own spread and the drifts it hands on.
    bool Robust(Option& option, const Drift& drift) {
        const std::vector<double>& taps = option.taps;
        const Landing& base = option.landing;
        option.latestRest = base.restTime;
        const auto aside = [&](const std::vector<double>& moved, float nudge, float& far) {
            const auto landing = Try(moved, nudge);
            if (!landing || !landing->SameAs(base) || (nudge == 0 && landing->flipSpare < 0)) {
                return false;
            }
            option.latestRest = std::max(option.latestRest, landing->restTime);
            if (base.outcome != Outcome::Won) {
                far = std::max(far, std::abs(landing->x - base.x));
            }
            return true;
        };
        const auto inOrder = [&](const std::vector<double>& moved) {
            return moved.front() >= m_Session.LevelTime() && std::is_sorted(moved.begin(), moved.end());
        };
        // One tap at a time, the others where they were, as the proof moves them.
        std::vector<float> alone(taps.size(), 0.0f);
        for (std::size_t i = 0; i < taps.size(); ++i) {
            for (const double shift : {-m_Settings.tapSlack, m_Settings.tapSlack}) {
                std::vector<double> moved = taps;
                moved[i] += shift;
                if (!inOrder(moved) || !aside(moved, 0, alone[i])) {
                    return false;
                }
            }
        }
        // As a person makes them: a tap off and the later ones with it (the last tap alone is that already).
        // A kick from rest off in time moves the take-off only when the bottle rides; a kick in the air off
        // from the tap before moves the flight.
        // One that ends elsewhere so counts as not holding: kept, but tried after the ones that hold.
        float spread2 = 0;
        option.holds = true;
        for (std::size_t i = 0; i < taps.size(); ++i) {
            float far = alone[i];
            if (i + 1 < taps.size()) {
                far = 0;
                for (const double shift : {-m_Settings.tapSlack, m_Settings.tapSlack}) {
                    std::vector<double> moved = taps;
                    for (std::size_t j = i; j < moved.size(); ++j) {
                        moved[j] += shift;
                    }
                    option.holds = option.holds && inOrder(moved) && aside(moved, 0, far);
                }
            }
            spread2 += far * far;
        }
        option.spread = std::sqrt(spread2);
        const float own = *std::max_element(alone.begin(), alone.end());
        // From the bottle set aside by earlier taps; a wall it lands against absorbs that.
        float carried = 0;
        if (m_Settings.drift != DriftCheck::None && drift.largest >= MIN_DRIFT) {
            for (const float nudge : {-drift.largest, drift.largest}) {
                if (!aside(taps, nudge, carried)) {
                    return false;
                }
            }
        }
        float carriedAll = 0;
        if (drift.accumulated >= MIN_DRIFT) {
            for (const float nudge : {-drift.accumulated, drift.accumulated}) {
                option.holds = option.holds && aside(taps, nudge, carriedAll);
            }
            if (!option.holds) {
                if (m_Settings.drift == DriftCheck::Accumulated) {
                    return false;
                }
                carriedAll = drift.accumulated; // nothing absorbs what pushes it off
            }
        }
        // Each landing's offset adds to the ones before it, like steps of a random walk: the accumulated
        // drift grows as the root of the sum of squares.
        option.drift = {std::max(own, carried), std::sqrt(spread2 + carriedAll * carriedAll)};
        return true;
    }

    bool Wide(const Option& option) {
        if (option.landing.flipSpare < WIDE_FLIP_SPARE) {
            return false;
        }
        const double slack = m_Settings.tapSlack * WIDE_SLACK_SHARE;
        for (std::size_t i = 0; i < option.taps.size(); ++i) {
            for (const double shift : {-slack, slack}) {
                std::vector<double> moved = option.taps;
                moved[i] += shift;
                if (moved[i] < m_Session.LevelTime()) {
                    continue; // before the bottle rests here: it would stand the same
                }
                if ((i > 0 && moved[i] < moved[i - 1]) || (i + 1 < moved.size() && moved[i] > moved[i + 1])) {
                    return false;
                }
                const auto landing = Try(moved);
                if (!landing || !landing->SameAs(option.landing)) {
                    return false;
                }
            }
        }
        return true;
    }

    void Consider(std::vector<Option>& options, std::vector<double> taps, const Landing& landing, float fromX,
                  const Drift& drift) {
        if (!landing.Safe() || (landing.outcome != Outcome::Won && landing.x < fromX + MIN_ADVANCE)) {
            return;
        }
        Option option;
        option.taps = std::move(taps);
        option.landing = landing;
        if (landing.flipSpare >= 0 && Robust(option, drift)) {
            option.wide = Wide(option);
            options.push_back(std::move(option));
        }
    }

    // Of a window [begin, end) of second-tap delays that end alike, the one whose landing moves least when
    // the tap is off by the slack either way and that keeps the slack inside the window: a kick late in the
    // fall moves the landing far less than one near the top. The middle when the window is too narrow.
    static std::size_t Steadiest(const std::vector<std::pair<double, Landing>>& doubles, std::size_t begin,
                                 std::size_t end) {
        const std::size_t middle = begin + (end - begin - 1) / 2;
        // Taps land on frames (1/60 s), so a delay moved by the slack may come a frame further still.
        const auto reach =
            static_cast<std::size_t>(std::ceil((TAP_SLACK + FRAME_SECONDS) / SECOND_TAP_STEP - 1e-9));
        if (end - begin < 2 * reach + 1 || doubles[begin].second.outcome == Outcome::Won) {
            return middle;
        }
        std::size_t best = middle;
        float least = std::numeric_limits<float>::max();
        for (std::size_t i = begin + reach; i + reach < end; ++i) {
            const float x = doubles[i].second.x;
            const float moves = std::max(std::abs(doubles[i - reach].second.x - x),
                                         std::abs(doubles[i + reach].second.x - x));
            // Spreads within a centimetre are alike: then the one nearer the middle.
            const bool nearer = std::abs(static_cast<long>(i) - static_cast<long>(middle)) <
                                std::abs(static_cast<long>(best) - static_cast<long>(middle));
            if (moves < least - SPREAD_ALIKE || (moves < least + SPREAD_ALIKE && nearer)) {
                least = std::min(least, moves);
                best = i;
            }
        }
        return best;
    }

    // Tries one more tap in the air after the taps before, over the range of delays, and considers the
    // steadiest delay of each window of them that ends alike; returns every delay tried with its landing.
    std::vector<std::pair<double, Landing>> ThenInTheAir(std::vector<Option>& options,
                                                         const std::vector<double>& before, float fromX,
                                                         const Drift& drift) {
        std::vector<std::pair<double, Landing>> tried;
        for (double d = SECOND_TAP_FIRST; d <= SECOND_TAP_LAST + 1e-9 && !OutOfTime(); d += SECOND_TAP_STEP) {
            std::vector<double> taps = before;
            taps.push_back(OnGrid(before.back() + d));
            if (const auto landing = Try(taps)) {
                tried.emplace_back(taps.back(), *landing);
            }
        }
        for (std::size_t begin = 0; begin < tried.size();) {
            std::size_t end = begin + 1;
            while (end < tried.size() && tried[end].second.SameAs(tried[begin].second)) {
                ++end;
            }
            if (tried[begin].second.Safe()) {
                // The steadiest delay, and the middle one too when it lands elsewhere on the surface: a long
                // top may lead on only from one of its ends.
                const std::size_t middle = begin + (end - begin - 1) / 2;
                const std::size_t steadiest = Steadiest(tried, begin, end);
                for (const std::size_t pick : {steadiest, middle}) {
                    if (pick == middle && steadiest != middle &&
                        std::abs(tried[middle].second.x - tried[steadiest].second.x) < SAME_SPOT) {
                        continue;
                    }
                    std::vector<double> taps = before;
                    taps.push_back(tried[pick].first);
                    Consider(options, std::move(taps), tried[pick].second, fromX, drift);
                    if (steadiest == middle) {
                        break;
                    }
                }
            }
            begin = end;
        }
        return tried;
    }

    // Every robust way on from a first tap at t: alone, or with a second tap from each window of delays that
    // end alike (and a third with the pickup taken). Best first: wins, then those that hold from the drift of
    // all earlier taps, then the farthest surfaces, the steadiest landing first; one per spot of a surface.
    std::vector<Option> OptionsAt(double t, float fromX, const Drift& drift) {
        std::vector<Option> options;
        if (const auto single = Try({t})) {
            Consider(options, {t}, *single, fromX, drift);
        }
        const auto doubles = ThenInTheAir(options, {t}, fromX, drift);
        // A session that takes the triple-jump pickup may kick a third time in the air: after a second kick
        // late in the fall, where the flight carries farthest.
        if (m_Session.TakesPickup()) {
            for (std::size_t i = 0; i < doubles.size() && !OutOfTime(); i += THIRD_AFTER_EVERY) {
                if (doubles[i].first - t >= THIRD_AFTER_SECOND_FROM &&
                    doubles[i].second.outcome != Outcome::Won) {
                    ThenInTheAir(options, {t, doubles[i].first}, fromX, drift);
                }
            }
        }
        // Surfaces by how far they carry; on one surface the steadiest landing first (a single kick from
        // furniture has no spread at all), as drift adds up over a level and pushes later landings off.
        std::map<std::int64_t, float> farthest;
        for (const Option& option : options) {
            float& x = farthest.try_emplace(option.landing.support, option.landing.x).first->second;
            x = std::max(x, option.landing.x);
        }
        std::stable_sort(options.begin(), options.end(), [&](const Option& a, const Option& b) {
            const bool aWon = a.landing.outcome == Outcome::Won;
            const bool bWon = b.landing.outcome == Outcome::Won;
            if (aWon != bWon) {
                return aWon;
            }
            if (a.holds != b.holds) {
                return a.holds;
            }
            if (a.wide != b.wide) {
                return a.wide;
            }
            const float aFar = farthest[a.landing.support];
            const float bFar = farthest[b.landing.support];
            if (aFar != bFar) {
                return aFar > bFar;
            }
            if (std::abs(a.spread - b.spread) >= SPREAD_ALIKE) {
                return a.spread < b.spread;
            }
            return a.landing.x > b.landing.x;
        });
        std::vector<Option> distinct;
        for (Option& option : options) {
            const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](const Option& kept) {
                return kept.landing.outcome != Outcome::Won &&
                       kept.landing.support == option.landing.support &&
                       std::abs(kept.landing.x - option.landing.x) < SAME_SPOT;
            });
            if (!seen) {
                distinct.push_back(std::move(option));
            }
        }
        return distinct;
    }

    // Plays the option in a forked copy and searches on from its landing there, as far aside as the option's
    // own checks saw it end (a wall or a corner can narrow that again); the copy hands back what it found (or
    // how far it got).
    bool Descend(const std::vector<double>& prefix, const Option& option) {
        const auto text = RunForked([&] {
            std::vector<double> taps = prefix;
            taps.insert(taps.end(), option.taps.begin(), option.taps.end());
            PlayToRest(m_Session, option.taps, option.landing.brief);
            m_Result.probes = 0;
            m_Result.note.clear();
            const double next =
                std::max(option.latestRest + REST_MARGIN, m_Session.LevelTime() + m_Settings.tapSlack);
            const bool found = Explore(taps, next, option.drift);
            std::ostringstream out;
            out.precision(17);
            out << found << ' ' << m_Result.probes << ' ' << m_Result.furthestX << ' '
                << m_Result.furthestProgress << ' ' << m_Result.taps.size();
            for (const double tap : m_Result.taps) {
                out << ' ' << tap;
            }
            out << '\n' << m_Result.note;
            return out.str();
        });
        if (!text) {
            return false;
        }
        std::istringstream in(*text);
        bool found = false;
        long probes = 0;
        float x = 0;
        float progress = 0;
        std::size_t count = 0;
        if (!(in >> found >> probes >> x >> progress >> count)) {
            return false;
        }
        m_Result.probes += probes;
        if (progress > m_Result.furthestProgress) {
            m_Result.furthestProgress = progress;
            m_Result.furthestX = x;
        }
        std::vector<double> taps(count);
        for (double& tap : taps) {
            in >> tap;
        }
        std::string note;
        std::getline(in >> std::ws, note);
        if (!note.empty()) {
            m_Result.note = note;
        }
        if (found) {
            m_Result.found = true;
            m_Result.taps = std::move(taps);
        }
        return found;
    }

    LevelSession& m_Session;
    const SearchSettings& m_Settings;
    std::chrono::steady_clock::time_point m_Deadline;
    SearchResult m_Result;
};

} // namespace

SearchResult SearchTaps(LevelSession& session, const SearchSettings& settings) {
    Explorer explorer(session, settings);
    // The bottle first settles on its spawn point.
    const Landing start = PlayToRest(session, {});
    if (!start.rested) {
        explorer.Result().note = "the bottle does not come to rest on its spawn point";
        return explorer.Result();
    }
    explorer.Explore({}, session.LevelTime() + REST_MARGIN, Drift{});
    SearchResult result = explorer.Result();
    if (result.found) {
        result.note.clear();
    }
    return result;
}

} // namespace upright::sim
