// Test peer for the save file: .NET's own BinaryFormatter (mono's) reading and writing the
// global save graph, so that the C++ reader and writer are checked against the real thing.
//   SavePeer read <file>   prints the graph, one fact per line
//   SavePeer write <file>  writes the known graph below
// Compile as Lumora.exe: the assembly name must be "Lumora" so that the type names in the
// stream resolve to the classes here.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

namespace Lumora
{
    [Serializable]
    public class SavedDataContainer
    {
        public int hash;
        public string json;
        public bool Restored;
        [NonSerialized] public object saveObject;
    }

    [Serializable]
    public class GlobalSave
    {
        public SavedDataContainer[] saveObjects;
        public List<SavedDataContainer> saveObjectsList;
        public float gameTime;
        public DateTime lastExitTime;
        public float lastFlushTime;
        public float Time;
    }

    public static class SavePeer
    {
        public static int Main(string[] args)
        {
            if (args.Length != 2 || (args[0] != "read" && args[0] != "write"))
            {
                Console.Error.WriteLine("usage: SavePeer read|write <file>");
                return 2;
            }
            try
            {
                return args[0] == "read" ? Read(args[1]) : Write(args[1]);
            }
            catch (Exception e)
            {
                Console.Error.WriteLine(e);
                return 1;
            }
        }

        static int Bits(float value)
        {
            return BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
        }

        static int Read(string path)
        {
            GlobalSave save;
            using (FileStream stream = File.OpenRead(path))
            {
                save = (GlobalSave)new BinaryFormatter().Deserialize(stream);
            }
            // UTF-8 whatever the locale, so that non-ASCII JSON survives the pipe.
            var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
            output.NewLine = "\n";
            output.WriteLine("gameTime " + Bits(save.gameTime));
            output.WriteLine("lastExitTime " + save.lastExitTime.Ticks + " " + save.lastExitTime.Kind);
            output.WriteLine("lastFlushTime " + Bits(save.lastFlushTime));
            output.WriteLine("Time " + Bits(save.Time));
            int arrayCount = save.saveObjects == null ? -1 : save.saveObjects.Length;
            int listCount = save.saveObjectsList == null ? -1 : save.saveObjectsList.Count;
            output.WriteLine("saveObjects " + arrayCount);
            output.WriteLine("saveObjectsList " + listCount);
            bool shared = arrayCount == listCount;
            for (int i = 0; shared && i < arrayCount; ++i)
            {
                shared = ReferenceEquals(save.saveObjects[i], save.saveObjectsList[i]);
            }
            output.WriteLine("sameContainers " + (shared ? "yes" : "no"));
            if (save.saveObjects != null)
            {
                foreach (SavedDataContainer container in save.saveObjects)
                {
                    if (container == null)
                    {
                        output.WriteLine("container <null>");
                        continue;
                    }
                    output.WriteLine("container " + container.hash + " " + (container.json ?? "<null>") + " " +
                                     (container.Restored ? "true" : "false"));
                }
            }
            output.Flush();
            return 0;
        }

        static int Write(string path)
        {
            // One string object shared by two containers (written once, then referenced), a null
            // string, non-ASCII text, and a list whose capacity leaves null slots.
            string shared = "{}";
            var list = new List<SavedDataContainer>(8);
            list.Add(new SavedDataContainer { hash = -2005712790, json = "{\"value\":7}", Restored = true });
            list.Add(new SavedDataContainer {
                hash = 1099313834, json = "{\"value\":\"h\u00e9llo w\u00f6rld \u2713 \u4f60\u597d \ud83d\ude00\"}",
                Restored = false });
            list.Add(new SavedDataContainer { hash = 371857150, json = shared, Restored = true });
            list.Add(new SavedDataContainer { hash = 42, json = shared, Restored = false });
            list.Add(new SavedDataContainer { hash = int.MinValue, json = null, Restored = true });
            var save = new GlobalSave {
                saveObjects = list.ToArray(),
                saveObjectsList = list,
                gameTime = 1234.5f,
                lastExitTime = new DateTime(2024, 5, 17, 12, 34, 56, DateTimeKind.Utc),
                lastFlushTime = 12.25f,
                Time = 99.75f,
            };
            using (FileStream stream = File.Create(path))
            {
                new BinaryFormatter().Serialize(stream, save);
            }
            return 0;
        }
    }
}
