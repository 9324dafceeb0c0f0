/*
 * Exercises the container from binding to disposal: how constructor parameters are filled, how
 * failures are worded, how singles are initialized, ticked and disposed, and how Verify checks a
 * level without making its objects. Small classes that need one another (Room needs Lamp, Lamp
 * needs IPower, and Cell supplies it) form the chains that the error texts spell out. Levels nest,
 * and a child also draws on what its parents bind. Journal collects side effects, so that order,
 * or the absence of any construction, can be compared as one string.
 */
#include "engine/container/container.h"
#include "engine/core/type_name.h"

#include "support/test_support.h"

namespace lw {
namespace {

struct Journal {
  std::string Text;
};

struct IPower {
  virtual ~IPower() = default;
  virtual int Volts() const = 0;
};

// A step between Cell and IPower, so a bound Cell is found as IPower only if interfaces are
// followed through more than one Implements.
struct IBattery : Implements<IPower> {};

struct Cell final : Implements<IBattery> {
  LW_INJECT(Cell(int volts)) : Charge(volts) {}
  int Volts() const override { return Charge; }
  int Charge;
};

// Mixes a dependency with plain arguments. The two ints share a type, so only their order tells
// watts from hours.
struct Lamp {
  LW_INJECT(Lamp(IPower& power, const std::string& name, int watts, int hours))
      : Power(power), Name(name), Watts(watts), Hours(hours) {}
  IPower& Power;
  std::string Name;
  int Watts;
  int Hours;
};

struct Room {
  LW_INJECT(Room(Lamp&)) {}
};

template <char Letter>
struct Worker final : Implements<IInitializable, ITickable, IDisposable> {
  LW_INJECT(Worker(Journal& journal, Container& level)) : Log(journal.Text), Level(level) {}
  void Initialize() override { Log += {'+', Letter}; }
  void Tick() override {
    // Ends the level that owns this worker in the middle of its tick. The next line still uses the
    // worker's Log member, so the worker has to outlive this call, and the text itself belongs to
    // a Journal outside the level.
    Level.Dispose();
    Log += {'t', Letter};
  }
  void Dispose() override { Log += {'-', Letter}; }
  std::string& Log;
  Container& Level;
};

std::string ErrorOf(const Action& action) {
  try {
    action();
  } catch (const ContainerError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Container, FillsParametersFromArgumentsAndFromTheLevelThatBoundTheClass) {
  Container outer;
  Container& inner = outer.CreateChild();
  outer.BindSingle<Cell>(9);
  inner.BindSingle<Cell>(3);
  {
    std::string name = "a name too long for a small string";
    int watts = 40;
    // The arguments come in another order than the constructor's: the name is matched by type, and
    // the ints fill watts and hours in turn. The locals are gone before the lamp is resolved, so
    // the binding has to keep copies.
    outer.BindSingle<Lamp>(watts, name, 2);
  }
  const Lamp& lamp = inner.Resolve<Lamp>();
  EXPECT_EQ(&lamp, &outer.Resolve<Lamp>());
  // The lamp is resolved through the inner level but bound in the outer one, so its power is the
  // outer 9 and not the inner 3. Instantiate, below, fills from the level it is called on and gets
  // 3.
  EXPECT_EQ(std::tuple(lamp.Power.Volts(), lamp.Name[2], lamp.Watts, lamp.Hours), std::tuple(9, 'n', 40, 2));

  Cell spare(1);
  // An object passed as an argument goes before the bound Cell, and here a Cell fits a parameter
  // of type IPower.
  EXPECT_EQ(&inner.Instantiate<Lamp>("torch", spare, 1, 1).Power, &spare);
  EXPECT_EQ(inner.Instantiate<Lamp>("torch", 1, 1).Power.Volts(), 3);
}

TEST(Container, ErrorsNameTheWholeChain) {
  Container level;
  level.BindSingle<Room>();
  level.BindSingle<Lamp>("desk", 1, 1);
  const Action resolve = [&] { level.Resolve<Room>(); };
  EXPECT_EQ(ErrorOf(resolve), "Nothing is bound as IPower, needed by Lamp, needed by Room");

  // The function asks for the Lamp that is just being built for Room, which closes the circle.
  // Since the same resolve is repeated, a failed attempt must not leave its classes marked as
  // being built.
  level.BindFunction<IPower>([](Container& own) -> IPower& { return own.Resolve<Lamp>().Power; });
  EXPECT_EQ(ErrorOf(resolve), "There is a circular dependency on Lamp, needed by Lamp, needed by Room");

  level.BindSingle<Cell>(1);
  // Two bindings now offer IPower, and the ambiguity is reported before the function runs, or the
  // circular error would come again.
  EXPECT_EQ(ErrorOf(resolve), "More than one object is bound as IPower, needed by Lamp, needed by Room");
}

enum class Socket { Spare };

// Has one parameter for each form the container can fill, and stores what it received as numbers,
// so that a single comparison shows which binding served which parameter.
struct Workshop {
  LW_INJECT(Workshop(IPower& own, Named<IPower, Socket::Spare> spare, All<IPower> all, Room* room,
                     Lazy<Journal> journal, Factory<Lamp(std::string, int, int)> lamps, Factory<IPower(int)> cells,
                     std::string asker))
      : Volts{own.Volts(), spare->Volts(), static_cast<int>(all.size()), lamps.Create("a", 1, 1).Power.Volts(),
              cells.Create(7).Volts()},
        HasRoom(room),
        Notes(journal),
        Asker(asker) {}
  std::vector<int> Volts;
  bool HasRoom;
  Lazy<Journal> Notes;
  std::string Asker;
};

TEST(Container, OffersEveryFormOfParameter) {
  Container level;
  level.BindSingle<Cell>(1);
  level.BindSingle<Cell>(5).WithId(Socket::Spare);
  level.BindSingle<Cell>(12).WhenInjectedInto<Workshop>();
  level.BindFactory<IPower, Cell, int>();
  level.BindPerInjectee<std::string>(
      [](Container& asker, const std::string& name) -> std::string& { return Make<std::string>(asker, name); });

  const Workshop& workshop = level.Instantiate<Workshop>();
  level.BindValue(Journal{"late"});
  // In order: 12 from the binding meant for Workshop alone, 5 by its id, two cells in the list, 1
  // for the lamp, which is no Workshop, and 7 from the factory's argument.
  EXPECT_EQ(workshop.Volts, (std::vector{12, 5, 2, 1, 7}));
  EXPECT_FALSE(workshop.HasRoom);
  // The journal was bound after the workshop was made, so this holds only because Lazy looks it up
  // on first use.
  EXPECT_EQ(workshop.Notes->Text, "late");
  EXPECT_EQ(workshop.Asker, "Workshop");
}

struct Foreman final : IInitializable {
  // Binds from within its own constructor, so the level's singles grow while one of them is being
  // made.
  LW_INJECT(Foreman(Container& level)) { level.BindSingle<Worker<'c'>>(); }
  void Initialize() override {}
};

TEST(Container, ManagesItsSinglesAndSurvivesOneThatEndsItsOwnLevel) {
  Journal journal;
  Container outer;
  outer.BindInstance(journal);
  Container& level = outer.CreateChild();
  level.BindSingle<Worker<'a'>>();
  level.BindSingle<Foreman>();
  level.BindSingle<Worker<'b'>>().WithPriority(-1);
  level.CreateChild().Instantiate<Worker<'i'>>();

  level.Initialize();
  level.Initialize();
  level.Tick();
  RunFrames();
  // The priority of -1 puts b ahead of a, and the second Initialize adds nothing. Then a's tick
  // ends the level: the child's i goes first, never having been initialized, then a, b and c as
  // they were bound. The "ta" comes last because a finishes its tick, and no other worker ticks
  // after it.
  EXPECT_EQ(journal.Text, "+b+a+c-i-a-b-cta");
}

struct Importer final : IInitializable {
  LW_INJECT(Importer(Journal& problem)) : Problem(problem.Text) {}
  void Initialize() override {
    if (Problem == "content") throw ContentError("tables/Lamps.csv", 3, "the watts are negative");
    throw KeyNotFoundError("no lamp 7");
  }
  std::string Problem;
};

// A failing initializer is named, unless its error is the content's, which names its own file and line already and
// reaches the player as it is.
TEST(Container, InitializingNamesTheCulpritOfAllButContentErrors) {
  for (const std::string problem : {"content", "code"}) {
    SCOPED_TRACE(problem);
    Container level;
    level.BindValue(Journal{problem});
    level.BindSingle<Importer>();
    try {
      level.Initialize();
      ADD_FAILURE() << "no error";
    } catch (const ContentError& error) {
      EXPECT_EQ(problem, "content");
      EXPECT_STREQ(error.what(), "tables/Lamps.csv:3: the watts are negative");
    } catch (const ContainerError& error) {
      EXPECT_EQ(problem, "code");
      EXPECT_EQ(std::string(error.what()), "Error occurred while initializing IInitializable with type '" +
                                               TypeName(typeid(Importer)) + "': no lamp 7");
    }
  }
}

TEST(Container, InjectsIntoObjectsMadeElsewhere) {
  struct Gauge {
    void Inject(IPower& power, int factor) { Reading = power.Volts() * factor; }
    int Reading = 0;
  } gauge;
  Container level;
  level.BindTransient<Cell>(4);
  // The factor comes from the argument and the power from the level: 4 * 2 = 8.
  level.InjectInto(gauge, 2);
  EXPECT_EQ(gauge.Reading, 8);
  EXPECT_NE(&level.Resolve<IPower>(), &level.Resolve<IPower>());
}

// An empty result means that Verify returned without throwing, so every dependency was met.
std::vector<std::string> UnmetOf(Container& level) {
  try {
    level.Verify();
  } catch (const UnmetDependenciesError& error) {
    std::vector<std::string> lines;
    for (const UnmetDependency& unmet : error.Unmet()) lines.push_back(unmet.Text());
    return lines;
  }
  return {};
}

// Notes that it was made, which Verify must never do.
struct Meter final : Implements<IPower> {
  LW_INJECT(Meter(Journal& journal)) { journal.Text += "made "; }
  int Volts() const override { return 0; }
};

TEST(Container, VerifyFindsEveryUnmetDependencyInTheLevelChainWithoutMakingAnything) {
  Journal journal;
  Container outer("Mine");
  outer.BindInstance(journal);
  Container& inner = outer.CreateChild("Shaft");
  outer.BindSingle<Lamp>("desk", 1, 1);
  inner.BindSingle<Workshop>();
  inner.BindSingle<Meter>().NonLazy().WithId(Socket::Spare);

  EXPECT_EQ(UnmetOf(outer), std::vector<std::string>{"Nothing is bound as IPower, needed by Lamp, in Mine"});
  // The lines follow the order of Workshop's parameters. Factory<Lamp> needs no binding of its
  // own, but the Lamp it would make is checked in turn; a factory of the abstract IPower has to be
  // bound.
  EXPECT_EQ(UnmetOf(inner),
            (std::vector<std::string>{
                "Nothing is bound as IPower, needed by Workshop, in Shaft < Mine",
                "Nothing is bound as IPower, needed by Lamp, needed by Workshop, in Shaft < Mine",
                "Nothing is bound as Factory<IPower (int)>, needed by Workshop, in Shaft < Mine",
                "Nothing is bound as " + TypeName<std::string>() + ", needed by Workshop, in Shaft < Mine",
            }));

  // The outer level serves the inner one. A list may be empty and an optional Room missing; a named one is not a plain
  // one.
  outer.BindSingle<Cell>(1);
  outer.BindFactory<IPower, Cell, int>();
  inner
      .BindPerInjectee<std::string>(
          [](Container& asker, const std::string& name) -> std::string& { return Make<std::string>(asker, name); })
      .Needs<>();
  // Needs<>() states that the function asks for nothing, which spares it the complaint that a
  // silent function gets.
  EXPECT_EQ(UnmetOf(outer), std::vector<std::string>());
  EXPECT_EQ(UnmetOf(inner), std::vector<std::string>());

  // Meter already has this id, so the named parameter now has two candidates. The cell for Lamp
  // alone adds no ambiguity for Workshop.
  inner.BindSingle<Cell>(2).WithId(Socket::Spare);
  inner.BindSingle<Cell>(3).WhenInjectedInto<Lamp>();
  EXPECT_EQ(UnmetOf(inner),
            std::vector<std::string>{"More than one object is bound as IPower with id 0, needed by Workshop, in Shaft "
                                     "< Mine"});
  EXPECT_EQ(journal.Text, "");
}

TEST(Container, VerifyTakesFunctionsAtTheirWordAndBuildsTheLevelsThatBindingsOpen) {
  Container level("Game");
  level.BindFunction<Journal>([](Container& home) -> Journal& { return Make<Journal>(home); });
  level.BindFunction<IPower>([](Container& home) -> IPower& { return home.Instantiate<Meter>(); })
      .Constructs<Meter>()
      .Needs<Room*>();
  level.BindValue(7).Opens("Panel", [](Container& panel) {
    panel.BindPlaceholder<Cell>();
    // In a level built for Verify, Create records what is to be made, so the missing Lamp becomes
    // a line of the report. Resolve needs a real object, so on a placeholder it fails and the
    // whole level counts as one that cannot be built.
    panel.Create<Room>();
    panel.Create<Lamp>("lamp", 1, 1);
    panel.BindSingle<Workshop>();
  });
  level.BindValue(8).Opens("Broken", [](Container& panel) {
    panel.BindPlaceholder<Journal>();
    panel.Resolve<Journal>();
  });

  std::vector<std::string> expected{
      "Journal: its function states nothing of what it asks for, in Game",
      "Nothing is bound as Lamp, needed by Room, in Panel < Game",
      "Nothing is bound as IPower with id 0, needed by Workshop, in Panel < Game",
      "Nothing is bound as Factory<IPower (int)>, needed by Workshop, in Panel < Game",
      "Nothing is bound as " + TypeName<std::string>() + ", needed by Workshop, in Panel < Game",
      "int: its level cannot be built: Only a placeholder is bound as Journal, in Broken < Game",
  };
  EXPECT_EQ(UnmetOf(level), expected);

  level.BindFactory<IPower, Cell, int>();
  level.BindValue<std::string>("asker");
  level.BindSingle<Lamp>("lamp", 1, 1);
  level.BindSingle<Cell>(5).WithId(Socket::Spare);
  // Four bindings in Game meet the four lines at indices 1 to 4, as Panel looks up its chain. The
  // silent function and the broken level remain, since no added binding cures them.
  expected.erase(expected.begin() + 1, expected.begin() + 5);
  EXPECT_EQ(UnmetOf(level), expected);
}

TEST(Container, AnOrdinaryLevelCreatesAtOnce) {
  Journal journal;
  Container level;
  level.BindInstance(journal);
  level.Create<Meter>();
  EXPECT_EQ(journal.Text, "made ");
  // Being planned passes down to children, so nested levels are not built for real either.
  EXPECT_EQ(level.CreatePlannedChild("Planned").CreateChild().IsPlanned(), true);
}

}  // namespace
}  // namespace lw
