#include "engine/container/container.h"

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

struct IBattery : Implements<IPower> {};

struct Cell final : Implements<IBattery> {
  LW_INJECT(Cell(int volts)) : Charge(volts) {}
  int Volts() const override { return Charge; }
  int Charge;
};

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
    outer.BindSingle<Lamp>(watts, name, 2);
  }
  const Lamp& lamp = inner.Resolve<Lamp>();
  EXPECT_EQ(&lamp, &outer.Resolve<Lamp>());
  EXPECT_EQ(std::tuple(lamp.Power.Volts(), lamp.Name[2], lamp.Watts, lamp.Hours), std::tuple(9, 'n', 40, 2));

  Cell spare(1);
  EXPECT_EQ(&inner.Instantiate<Lamp>("torch", spare, 1, 1).Power, &spare);
  EXPECT_EQ(inner.Instantiate<Lamp>("torch", 1, 1).Power.Volts(), 3);
}

TEST(Container, ErrorsNameTheWholeChain) {
  Container level;
  level.BindSingle<Room>();
  level.BindSingle<Lamp>("desk", 1, 1);
  const Action resolve = [&] { level.Resolve<Room>(); };
  EXPECT_EQ(ErrorOf(resolve), "Nothing is bound as IPower, needed by Lamp, needed by Room");

  level.BindFunction<IPower>([](Container& own) -> IPower& { return own.Resolve<Lamp>().Power; });
  EXPECT_EQ(ErrorOf(resolve), "There is a circular dependency on Lamp, needed by Lamp, needed by Room");

  level.BindSingle<Cell>(1);
  EXPECT_EQ(ErrorOf(resolve), "More than one object is bound as IPower, needed by Lamp, needed by Room");
}

enum class Socket { Spare };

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
  EXPECT_EQ(workshop.Volts, (std::vector{12, 5, 2, 1, 7}));
  EXPECT_FALSE(workshop.HasRoom);
  EXPECT_EQ(workshop.Notes->Text, "late");
  EXPECT_EQ(workshop.Asker, "Workshop");
}

struct Foreman final : IInitializable {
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
  EXPECT_EQ(journal.Text, "+b+a+c-i-a-b-cta");
}

TEST(Container, InjectsIntoObjectsMadeElsewhere) {
  struct Gauge {
    void Inject(IPower& power, int factor) { Reading = power.Volts() * factor; }
    int Reading = 0;
  } gauge;
  Container level;
  level.BindTransient<Cell>(4);
  level.InjectInto(gauge, 2);
  EXPECT_EQ(gauge.Reading, 8);
  EXPECT_NE(&level.Resolve<IPower>(), &level.Resolve<IPower>());
}

}  // namespace
}  // namespace lw
