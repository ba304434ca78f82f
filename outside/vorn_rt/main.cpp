// The runtime player Vorn_RT.exe: plays the game of the folder it is started in.
//   Vorn_RT.exe [TestPlay ShowTitle|HideTitle [FullScreen|Window]]
//   Vorn_RT.exe BattleTest ShowTitle|HideTitle FullScreen|Window troop formation form terrain

#include "FormResources_questloom_vorn_rt_core.h"
#include "foundation/RuntimeData.h"
#include "media/LumeoPng.h"
#include "media/LumeoXyz.h"
#include "outside/vorn_rt/Player.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/GuiProgram.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    int exitCode = 0;
    {
        vcl::GuiProgram windowing(argc, argv);
        Application->Initialize();
        registerFormResources_questloom_vorn_rt_core();
        initializeLumeoPng();
        initializeLumeoXyz();
        InitializeRuntimeData();
        const std::vector<std::string> words(argv + 1, argv + argc);
        {
            vornrt::Player player;
            exitCode = player.run(words);
        }
        FinalizeRuntimeData();
    }
    return exitCode;
}
