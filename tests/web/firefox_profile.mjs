// Makes the run's template Firefox profile (firefox.mjs), which every Firefox test starts from.
//   node firefox_profile.mjs FOLDER
import { makeTemplateProfile } from './firefox.mjs';

await makeTemplateProfile(process.argv[2]);
